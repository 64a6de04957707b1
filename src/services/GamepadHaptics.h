#pragma once
// The game's vibration on the desktop: an emphasis pulse rumbles the game controller attached
// (Platform::Gamepads, which picks one up when it is plugged in), and without one nothing happens.
//
// A phone's emphasis pulse is one short tap; here it is PulseSeconds of rumble, its frequency
// shared between the heavy slow motor (frequency 0) and the light fast one (frequency 1).
#include "core/Haptics.h"
#include "platform/Gamepads.h"

namespace Mellop::Core {

class GamepadHaptics : public Haptics {
public:
    static constexpr float PulseSeconds = 0.06f;

    explicit GamepadHaptics(Platform::Gamepads& pads) : pads_(pads) {}

    void PlayEmphasis(float amplitude, float frequency) override;

private:
    Platform::Gamepads& pads_;
};

}  // namespace Mellop::Core
