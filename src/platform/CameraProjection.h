#pragma once
// The orthographic projection of a camera looking down +z at the playfield plane.
//
// Screen points are pixels of the game's view with the origin at its lower-left corner and y up;
// a screen point's z is the depth in world units in front of the camera. orthographicSize is half
// the height of the view in world units (5: ten units high); the width follows the view's aspect.
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {

struct CameraProjection {
    static constexpr float kDefaultOrthographicSize = 5.0f;

    Vector3 position{0.0f, 0.0f, -10.0f};
    float orthographicSize = kDefaultOrthographicSize;
    Vector2 viewPixels{1080.0f, 1920.0f};

    // Pixels per world unit on this view.
    float PixelsPerUnit() const;
    // The world point under a screen point, at the screen point's z in front of the camera.
    Vector3 ScreenToWorld(Vector3 screen) const;
    // The screen point of a world point; z is its depth in front of the camera.
    Vector3 WorldToScreen(Vector3 world) const;
    // The visible world, width and height in world units.
    Vector2 WorldSize() const;
};

}  // namespace Mellop::Platform
