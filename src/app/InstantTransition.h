#pragma once
// The screen transition until the cloud cover exists: the screen counts as covered at once, so a
// theme chosen is applied on the next frame, in plain view.
#include "core/ScreenTransition.h"

namespace Mellop::Core {

class InstantTransition : public ScreenTransition {
public:
    void StartTransition() override {}
    bool IsCovered() const override { return true; }
};

}  // namespace Mellop::Core
