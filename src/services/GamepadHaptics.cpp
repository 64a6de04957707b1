/*
 * Turns an emphasis pulse into one timed rumble, its amplitude shared between two motors.
 */
#include "services/GamepadHaptics.h"

#include <algorithm>

namespace Mellop::Core {

void GamepadHaptics::PlayEmphasis(float amplitude, float frequency) {
    const float f = std::clamp(frequency, 0.0f, 1.0f);
    // Amplitude 0.8 at frequency 0.25 gives 0.6 heavy and 0.2 light.
    pads_.Rumble(amplitude * (1.0f - f), amplitude * f, PulseSeconds);
}

}  // namespace Mellop::Core
