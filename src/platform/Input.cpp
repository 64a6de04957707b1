#include "platform/Input.h"

namespace Mellop::Platform {

void Input::SetPointer(bool down, Vector2 windowPosition) {
    SetPointer(down, windowPosition, latchedAt_);
}

void Input::SetPointer(bool down, Vector2 windowPosition, double time) {
    if (down != pendingDown_) {
        pendingTransitions_.push_back({down, windowPosition, time});
    }
    pendingDown_ = down;
    pendingPosition_ = windowPosition;
}

void Input::Latch(double now) {
    latchedAt_ = now;
    wasDown_ = down_;
    down_ = pendingDown_;
    position_ = pendingPosition_;
    transitions_.swap(pendingTransitions_);
    pendingTransitions_.clear();

    const Vector2 screen = WindowToScreen(position_);
    if (down_ && !touch_.inProgress) {
        // The touch begins where the finger went down, if that press is among this frame's reports.
        Vector2 start = screen;
        for (auto it = transitions_.rbegin(); it != transitions_.rend(); ++it) {
            if (it->down) {
                start = WindowToScreen(it->position);
                break;
            }
        }
        touch_ = PrimaryTouch{true, now, start, screen, {}, false};
    } else if (down_) {
        touch_.delta = screen - touch_.position;
        touch_.position = screen;
    } else if (touch_.inProgress) {
        // Lifted: the last values stay readable, the touch is no longer in progress.
        touch_.inProgress = false;
        touch_.delta = {};
    }
}

}  // namespace Mellop::Platform
