#pragma once
// The part of the plane z = 0 that the playfield camera shows, measured once when the object is
// created, and the lines the round plays on: the drop line above the top edge where catchables
// start, the catch line where they are caught and the floor line where they land. The round rules
// read it as their PlayfieldArea, the catcher as its PlayfieldBounds.
//
// Units: world units. The level fractions are fractions of the world height (dropFrom above the
// top edge, floorLevel and catchLevel above the bottom edge); dropFromRange is a fraction of half
// the world width. With the defaults the catch line is 0.1 of the height above the floor line.
// The derived points are fixed after Awake: a change of the view's size during play is not followed.
#include "core/PlayfieldArea.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "playfield/PlayfieldBounds.h"

namespace Mellop::Platform {
class Camera;
}

namespace Mellop::Core {

class GameArea : public Platform::Component,
                 public Platform::SingleInstance<GameArea>,
                 public PlayfieldArea,
                 public PlayfieldBounds {
public:
    // Authored.
    Platform::Camera* cam = nullptr;  // the playfield camera; wired before Awake
    float dropFrom = 0.3f;
    float dropFromRange = 0.6f;
    float floorLevel = 0.3f;
    float catchLevel = 0.4f;

    // Valid once the object has been created.
    Platform::Vector2 BottomLeft() const override { return bottomLeft.xy(); }
    Platform::Vector2 TopRight() const override { return topRight.xy(); }
    float WorldWidth() const override { return worldWidth; }
    float WorldHeight() const { return worldHeight; }
    // The y of the bottom edge of the view.
    float WorldFloor() const { return bottomLeft.y; }
    Platform::Vector3 DropFromCenter() const override { return dropFromCenter; }
    Platform::Vector3 DropFromLeft() const { return dropFromLeft; }
    Platform::Vector3 DropFromRight() const { return dropFromRight; }
    Platform::Vector3 CatchFromCenter() const override { return catchCenter; }
    Platform::Vector3 CatchFromLeft() const { return catchLeft; }
    Platform::Vector3 CatchFromRight() const { return catchRight; }
    Platform::Vector3 FloorCenter() const override { return floorCenter; }
    Platform::Vector3 FloorLeft() const { return floorLeft; }
    Platform::Vector3 FloorRight() const { return floorRight; }

    // Derived, set in Awake.
    Platform::Vector3 bottomLeft;
    Platform::Vector3 topRight;
    Platform::Vector3 dropFromCenter;
    Platform::Vector3 dropFromLeft;
    Platform::Vector3 dropFromRight;
    float worldHeight = 0.0f;
    float worldWidth = 0.0f;
    Platform::Vector3 floorCenter;
    Platform::Vector3 floorLeft;
    Platform::Vector3 floorRight;
    Platform::Vector3 catchCenter;
    Platform::Vector3 catchLeft;
    Platform::Vector3 catchRight;

    void Awake() override;

private:
    void Measure();
};

}  // namespace Mellop::Core
