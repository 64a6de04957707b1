/*
 * Collects pointer, key and pad reports between frames and turns them into one fixed state per
 * frame. The setters write only pending values and lists of changes; Latch moves these into the
 * state the getters return, and empties the lists for the next frame. Each latch also closes the
 * interval since the one before, over which key hold times are measured.
 */
#include "platform/Input.h"

#include <algorithm>

namespace Mellop::Platform {

void Input::SetPointer(bool down, Vector2 windowPosition) {
    SetPointer(down, windowPosition, latchedAt_);
}

void Input::SetPointer(bool down, Vector2 windowPosition, double time) {
    // Only a change of state is a transition; a report with the same state just moves the pointer.
    if (down != pendingDown_) {
        pendingTransitions_.push_back({down, windowPosition, time});
    }
    pendingDown_ = down;
    pendingPosition_ = windowPosition;
}

void Input::SetKey(std::string_view name, bool down) {
    SetKey(name, down, latchedAt_);
}

void Input::SetKey(std::string_view name, bool down, double time) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const TrackedKey& k) { return k.name == name; });
    if (it == keys_.end()) {
        // A key that is not tracked is already up, so its release changes nothing.
        if (!down) {
            return;
        }
        keys_.push_back({std::string(name), false, false, {}});
        it = keys_.end() - 1;
    }
    if (it->down == down) {
        return;
    }
    it->down = down;
    it->changes.push_back({down, time});
}

// Adds up each key's time down between the latches. From 10.00 to 10.02, down at 10.005 and up at
// 10.015: held is 0.01 and heldShare 0.5.
void Input::LatchKeys(double from, double to) {
    const double length = to - from;
    controls_.keys.clear();
    for (TrackedKey& key : keys_) {
        KeyState state;
        state.name = key.name;
        state.down = key.down;
        // The time it was down between the two latches, each change clamped into the frame.
        double held = 0.0;
        bool down = key.downAtLatch;
        double since = from;
        for (const KeyChange& change : key.changes) {
            const double at = std::clamp(change.time, from, to);
            if (change.down && !down) {
                if (state.presses == 0) {
                    state.pressedAt = change.time;
                }
                ++state.presses;
                since = at;
            } else if (!change.down && down) {
                held += at - since;
            }
            down = change.down;
        }
        if (down) {
            held += to - since;
        }
        // A frame of no length cannot be divided by, so the share is then 1 or 0 by the final
        // state.
        state.heldShare =
            length > 0.0 ? static_cast<float>(std::clamp(held / length, 0.0, 1.0)) : (down ? 1.0f : 0.0f);
        // A key pressed and released within the frame is listed too, with down false, or its press
        // would be lost.
        if (state.down || !key.changes.empty()) {
            controls_.keys.push_back(std::move(state));
        }
        key.downAtLatch = key.down;
        key.changes.clear();
    }
    std::erase_if(keys_, [](const TrackedKey& k) { return !k.down; });
}

void Input::Latch(double now) {
    // Must come before latchedAt_ moves on, as the old value is where the interval starts.
    LatchKeys(latchedAt_, now);
    const std::uint32_t heldBefore = controls_.pad.held;
    controls_.pad = pendingPad_;
    // Buttons held now but not at the last latch: 01 before and 11 now gives 10.
    controls_.pad.pressed = pendingPad_.held & ~heldBefore;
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
        // Searched from the newest back, since the latest press is the one still held.
        for (auto it = transitions_.rbegin(); it != transitions_.rend(); ++it) {
            if (it->down) {
                start = WindowToScreen(it->position);
                break;
            }
        }
        touch_ = PrimaryTouch{true, now, start, screen, {}, false};
    } else if (down_) {
        // Taken before position is overwritten, or it would always be zero.
        touch_.delta = screen - touch_.position;
        touch_.position = screen;
    } else if (touch_.inProgress) {
        // Lifted: the last values stay readable, the touch is no longer in progress.
        touch_.inProgress = false;
        touch_.delta = {};
    }
}

}  // namespace Mellop::Platform
