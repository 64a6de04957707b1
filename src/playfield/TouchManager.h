#pragma once
// The one finger that steers the catcher: the platform's primary touch (or the mouse with its left
// button held, which the platform already reports as that touch), followed only while the game is
// in play, as screen pixels and as world units on the playfield plane z = 0.
//
// The touch is polled once per frame, so a touch that begins and ends between two frames is never
// seen. Outside play the fields keep their last values; a touch still down when play resumes is
// picked up then, and one lifted meanwhile ends on the first frame of play. Menus and buttons do
// not go through it: a touch that began on a UI element that takes touches is never followed.
//
// Screen pixels have their origin at the lower-left corner of the view, y up.
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class GameplayScreen;

class TouchManager : public Platform::Component, public Platform::SingleInstance<TouchManager> {
public:
    Platform::Event<> OnTouchStarted;
    Platform::Event<> OnTouchEnded;
    Platform::Camera* cam = nullptr;  // the playfield camera; wired when the scene is built
    bool touchActive = false;
    double touchStartTime = 0.0;  // realtimeSinceStartup of the frame the touch was first seen
    Platform::Vector2 touchStartPos;
    Platform::Vector2 touchStartWorldPos;
    Platform::Vector2 touchPos;
    Platform::Vector2 touchWorldPos;
    Platform::Vector2 touchDelta;  // movement since the previous frame, screen pixels
    float camZ = 0.0f;             // the camera's z, read when the manager first becomes active

    // Wired when the scene is built: the screen controller, asked whether the game is in play.
    const GameplayScreen* screens = nullptr;

    // The single instance's fields (their defaults while there is none).
    static bool TouchActive();
    static float TouchStartTime();
    static Platform::Vector2 TouchStartPos();
    static Platform::Vector2 TouchStartWorldPos();
    static Platform::Vector2 TouchPos();
    static Platform::Vector2 TouchWorldPos();
    static Platform::Vector2 TouchDelta();

    // The point of the playfield plane under a screen pixel.
    Platform::Vector2 ScreenToWorld(Platform::Vector2 screen) const;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Mellop::Core
