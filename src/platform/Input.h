#pragma once
// The pointer of the device (the primary finger of a touch screen, or the mouse with its left
// button held), and the keyboard and game controller as a ControlState.
//
// Drivers report the raw pointer as it changes (SetPointer), in window pixels: pixels of the
// game's view with the origin at its top-left corner and y down. The scene latches it once at the
// start of every frame, and two views of it follow:
// - the latched state and the primary touch (in progress, start time, start position, position,
//   delta), polled once per frame, so a press and release that both fall between two frames is
//   never seen there. Touch positions are screen pixels, origin at the lower-left corner, y up,
//   as the camera's projection takes them.
// - the presses and releases since the previous frame, in order (transitions), which the UI
//   layer delivers as pointer events so that even the shortest tap reaches a button. Each keeps
//   when it happened, in seconds of realtimeSinceStartup: the window's driver takes it from the
//   system's event, so a press is timed to the moment of the finger, not to the frame that reads
//   it.
// Keys are reported as they go down and up, with the moment (SetKey), and the pad as it was polled
// (SetGamepad); the latch turns them into the frame's ControlState: which keys were down, for what
// share of the frame, which went down and when, and the pad's buttons pressed since the last frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ControlState.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

struct PrimaryTouch {
    bool inProgress = false;
    // realtimeSinceStartup of the frame in which the touch was first seen, seconds.
    double startTime = 0.0;
    Vector2 startPosition;  // screen pixels, y up
    Vector2 position;       // screen pixels, y up
    // How far it moved since the previous frame (0 on the frame it begins), screen pixels.
    Vector2 delta;
    // Whether it began on a UI element that takes touches (the UI had it first).
    bool startedOverUi = false;
};

// One press or release of the pointer, in window pixels (y down), and when it happened (seconds of
// realtimeSinceStartup).
struct PointerTransition {
    bool down = false;
    Vector2 position;
    double time = 0.0;
};

class Input {
public:
    // Drivers: the latest state of the pointer, in window pixels (y down), changed at `time`
    // (seconds of realtimeSinceStartup); without one, at the last latch's time: the moment
    // between the frame that ran and the next.
    void SetPointer(bool down, Vector2 windowPosition);
    void SetPointer(bool down, Vector2 windowPosition, double time);
    // Drivers: a key went down or up at `time` (seconds of realtimeSinceStartup, within the frame
    // about to run); without one, at the last latch's time. A key already in that state is left.
    void SetKey(std::string_view name, bool down);
    void SetKey(std::string_view name, bool down, double time);
    // Drivers: the pad as polled for the frame about to run (its `pressed` is worked out here).
    void SetGamepad(const GamepadState& pad) { pendingPad_ = pad; }
    // The game controller's name while one is attached, empty otherwise.
    void SetGamepadName(std::string name) { padName_ = std::move(name); }
    const std::string& gamepadName() const { return padName_; }

    // The size of the game's view in pixels, for turning window pixels into screen pixels.
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
    Vector2 screenSize() const { return screenSize_; }
    // Window pixels (y down) to screen pixels (y up).
    Vector2 WindowToScreen(Vector2 window) const { return {window.x, screenSize_.y - window.y}; }

    // Called by the scene at the start of a frame, with the frame's realtimeSinceStartup.
    void Latch(double now = 0.0);
    // The realtimeSinceStartup given to the last latch.
    double latchedAt() const { return latchedAt_; }

    // The state latched for this frame, in window pixels.
    bool pointerDown() const { return down_; }
    Vector2 pointerPosition() const { return position_; }
    // Whether the pointer went down or up at the start of this frame.
    bool pointerPressedThisFrame() const { return down_ && !wasDown_; }
    bool pointerReleasedThisFrame() const { return !down_ && wasDown_; }

    const PrimaryTouch& primaryTouch() const { return touch_; }
    // The keyboard and the pad as latched for this frame.
    const ControlState& controls() const { return controls_; }
    // Presses and releases reported since the previous frame, oldest first.
    const std::vector<PointerTransition>& transitions() const { return transitions_; }
    // Set by the UI layer when the touch of this frame began on one of its elements.
    void MarkTouchStartedOverUi() { touch_.startedOverUi = true; }

private:
    // A key as reported since the last latch: its state then and its changes since.
    struct KeyChange {
        bool down = false;
        double time = 0.0;
    };
    struct TrackedKey {
        std::string name;
        bool downAtLatch = false;
        bool down = false;
        std::vector<KeyChange> changes;
    };
    void LatchKeys(double from, double to);

    std::vector<TrackedKey> keys_;
    GamepadState pendingPad_;
    std::string padName_;
    ControlState controls_;
    bool pendingDown_ = false;
    Vector2 pendingPosition_{};
    std::vector<PointerTransition> pendingTransitions_;
    bool down_ = false;
    bool wasDown_ = false;
    Vector2 position_{};
    std::vector<PointerTransition> transitions_;
    PrimaryTouch touch_;
    double latchedAt_ = 0.0;
    // The reference resolution until a driver says otherwise.
    Vector2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace Mellop::Platform
