#pragma once
// The raw pointer of the device: whether the primary finger (or the left mouse button) is down and
// where, in window pixels with y down. Drivers set it as events arrive; the scene latches it once
// at the start of every frame, so a press and release between two frames is never seen.
#include "platform/Vector2.h"

namespace Mellop::Platform {

class Input {
public:
    // Drivers: the latest state of the pointer.
    void SetPointer(bool down, Vector2 screenPosition);

    // Called by the scene at the start of a frame.
    void Latch();

    // The state latched for this frame.
    bool pointerDown() const { return down_; }
    Vector2 pointerPosition() const { return position_; }
    // Whether the pointer went down or up at the start of this frame.
    bool pointerPressedThisFrame() const { return down_ && !wasDown_; }
    bool pointerReleasedThisFrame() const { return !down_ && wasDown_; }

private:
    bool pendingDown_ = false;
    Vector2 pendingPosition_{};
    bool down_ = false;
    bool wasDown_ = false;
    Vector2 position_{};
};

}  // namespace Mellop::Platform
