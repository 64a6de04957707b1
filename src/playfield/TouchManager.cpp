#include "playfield/TouchManager.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "playfield/GameplayScreen.h"

namespace Mellop::Core {

namespace {
const TouchManager* Instance() {
    return TouchManager::instance();
}
}  // namespace

bool TouchManager::TouchActive() {
    return Instance() != nullptr && Instance()->touchActive;
}
float TouchManager::TouchStartTime() {
    return Instance() != nullptr ? static_cast<float>(Instance()->touchStartTime) : 0.0f;
}
Platform::Vector2 TouchManager::TouchStartPos() {
    return Instance() != nullptr ? Instance()->touchStartPos : Platform::Vector2{};
}
Platform::Vector2 TouchManager::TouchStartWorldPos() {
    return Instance() != nullptr ? Instance()->touchStartWorldPos : Platform::Vector2{};
}
Platform::Vector2 TouchManager::TouchPos() {
    return Instance() != nullptr ? Instance()->touchPos : Platform::Vector2{};
}
Platform::Vector2 TouchManager::TouchWorldPos() {
    return Instance() != nullptr ? Instance()->touchWorldPos : Platform::Vector2{};
}
Platform::Vector2 TouchManager::TouchDelta() {
    return Instance() != nullptr ? Instance()->touchDelta : Platform::Vector2{};
}

void TouchManager::Awake() {
    if (cam == nullptr || screens == nullptr) {
        throw std::logic_error("TouchManager needs its camera and screen controller wired");
    }
    RegisterInstance(this);
}

void TouchManager::Start() {
    camZ = cam->transform().position().z;
}

Platform::Vector2 TouchManager::ScreenToWorld(Platform::Vector2 screen) const {
    // A camera at z = camZ < 0 looking down +z meets the plane z = 0 at depth -camZ.
    return cam->ScreenToWorldPoint({screen.x, screen.y, -camZ}).xy();
}

void TouchManager::Update() {
    if (!screens->IsInGamePlay()) {
        return;
    }
    // The desktop's pointer is always there; a phone without a touch screen has no primary touch,
    // which the platform reports as a touch never in progress.
    const Platform::PrimaryTouch& touch = scene().input().primaryTouch();
    // A press that began on a button (the start button, pause, resume) is the button's alone: it
    // never steers the catcher, and its lift never flips it.
    if (touch.inProgress && touch.startedOverUi && !touchActive) {
        return;
    }
    if (touch.inProgress && !touchActive) {
        touchActive = true;
        touchStartTime = touch.startTime;
        touchStartPos = touch.startPosition;
        touchStartWorldPos = ScreenToWorld(touchStartPos);
        OnTouchStarted.Raise();
    } else if (!touch.inProgress && touchActive) {
        touchActive = false;
        OnTouchEnded.Raise();
    }
    if (touchActive) {
        touchPos = touch.position;
        touchDelta = touch.delta;
        touchWorldPos = ScreenToWorld(touchPos);
    }
}

}  // namespace Mellop::Core
