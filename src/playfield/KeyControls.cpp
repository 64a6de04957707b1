/*
 * Turns one frame of keyboard and gamepad state into a single command for the catcher and keeps
 * count of which kind of input steers. Update clears the old command, leaves early when no round
 * is in play, then calls Read and after it Tally, which needs the steering and kind that Read has
 * just settled. A finger on the playfield ends Read before a key or the pad is looked at.
 */
#include "playfield/KeyControls.h"

#include <algorithm>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "playfield/GameplayScreen.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core {
namespace {

template <std::size_t N>
float HeldShare(const Platform::ControlState& controls, const std::array<std::string_view, N>& keys) {
    // The largest share counts, not the sum: Left and A both held all frame give 1, not 2.
    float share = 0.0f;
    for (const std::string_view key : keys) {
        share = std::max(share, controls.HeldShare(key));
    }
    return share;
}

template <std::size_t N>
bool AnyHeld(const Platform::ControlState& controls, const std::array<std::string_view, N>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return controls.Held(key); });
}

template <std::size_t N>
bool AnyPressed(const Platform::ControlState& controls, const std::array<std::string_view, N>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return controls.Pressed(key); });
}

}  // namespace

void KeyControls::Awake() {
    if (screens == nullptr || touch == nullptr) {
        throw std::logic_error("KeyControls needs the screen controller and the touch manager wired");
    }
}

void KeyControls::Update() {
    // Cleared before the early return, so a paused frame doesn't repeat the last command.
    command = Command::None;
    if (!screens->IsInGamePlay() || GameManager::IsPaused) {
        return;
    }
    Read(scene().input().controls());
    Tally();
}

void KeyControls::Read(const Platform::ControlState& controls) {
    using Platform::PadButton;
    command = Command::None;
    const Platform::GamepadState& pad = controls.pad;
    if (touch->touchActive) {
        // A finger on the playfield has the catcher.
        steering = false;
        stickHas_ = false;
        kind = InputKind::Touch;
        return;
    }
    const float keysRun = HeldShare(controls, RightKeys) - HeldShare(controls, LeftKeys);
    // The presses count as well, because Left and Right held equally long cancel to 0: that still
    // has to be a Run, with run 0, and not fall through to the lanes or the stick.
    const bool keysMoved =
        keysRun != 0.0f || AnyPressed(controls, LeftKeys) || AnyPressed(controls, RightKeys);
    const float padRun =
        (pad.Held(PadButton::DpadRight) ? 1.0f : 0.0f) - (pad.Held(PadButton::DpadLeft) ? 1.0f : 0.0f);
    const bool padRan =
        padRun != 0.0f || pad.Pressed(PadButton::DpadLeft) || pad.Pressed(PadButton::DpadRight);
    int laneKey = -1;
    for (std::size_t i = 0; i < LaneKeys.size(); ++i) {
        if (controls.Pressed(LaneKeys[i])) {
            // With two lane keys pressed in one frame the later in LaneKeys wins: 2 and 4 give
            // index 3, which is lane 1 below.
            laneKey = static_cast<int>(i);
        }
    }
    if (keysMoved || padRan) {
        command = Command::Run;
        // Keys and d-pad add up before the clamp: Right held all frame (1) with the d-pad right
        // (1) gives 1, with the d-pad left 0.
        run = std::clamp(keysRun + padRun, -1.0f, 1.0f);
        dash = AnyHeld(controls, DashKeys) || pad.Held(PadButton::RightShoulder);
        kind = keysMoved ? InputKind::Keys : InputKind::Gamepad;
        stickHas_ = false;
    } else if (laneKey >= 0) {
        command = Command::Lane;
        lane = laneKey - 2;
        kind = InputKind::Keys;
        stickHas_ = false;
    } else if (pad.attached && (pad.leftX != 0.0f || stickHas_)) {
        // A resting stick can't take over, but one that has the catcher goes on commanding at 0,
        // which brings the catcher back to the middle.
        command = Command::Stick;
        stick = pad.leftX;
        kind = InputKind::Gamepad;
        stickHas_ = true;
    }
    if (command != Command::None) {
        steering = true;
    }
    if (AnyPressed(controls, FlipKeys) || pad.Pressed(PadButton::South)) {
        steering = true;
        if (command == Command::None && !stickHas_) {
            kind = AnyPressed(controls, FlipKeys) ? InputKind::Keys : InputKind::Gamepad;
        }
        // Raised last, so a listener finds steering and kind already up to date.
        OnFlip.Raise();
    }
}

void KeyControls::Tally() {
    if (session == nullptr) {
        return;
    }
    if (session->GameActive && !wasActive_) {
        frames_.fill(0);  // a new game
    }
    wasActive_ = session->GameActive;
    if (!session->GameActive) {
        return;
    }
    const InputKind steered = steering ? kind : (touch->touchActive ? InputKind::Touch : kind);
    ++frames_[static_cast<std::size_t>(steered)];
    const auto longest = std::max_element(frames_.begin(), frames_.end());
    session->inputKind = static_cast<InputKind>(longest - frames_.begin());
}

}  // namespace Mellop::Core
