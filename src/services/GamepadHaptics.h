#pragma once
// The game's vibration on the desktop: an emphasis pulse rumbles an attached game controller, and
// without one nothing happens (one log line at start says which).
//
// A phone's emphasis pulse is one short tap; here it is PulseSeconds of rumble, its frequency
// shared between the heavy slow motor (frequency 0) and the light fast one (frequency 1).
#include "core/Haptics.h"
#include "platform/GamepadRumble.h"

namespace Mellop::Core {

class GamepadHaptics : public Haptics {
public:
    static constexpr float PulseSeconds = 0.06f;

    void PlayEmphasis(float amplitude, float frequency) override;

    const Platform::GamepadRumble& rumble() const { return rumble_; }

private:
    Platform::GamepadRumble rumble_;
};

}  // namespace Mellop::Core
