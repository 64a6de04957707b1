#include "platform/Input.h"

namespace Mellop::Platform {

void Input::SetPointer(bool down, Vector2 screenPosition) {
    pendingDown_ = down;
    pendingPosition_ = screenPosition;
}

void Input::Latch() {
    wasDown_ = down_;
    down_ = pendingDown_;
    position_ = pendingPosition_;
}

}  // namespace Mellop::Platform
