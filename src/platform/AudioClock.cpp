/*
 * Turns a delay into a clock sample: 0.5 s at 48000 Hz adds 24000.
 */
#include "platform/AudioClock.h"

#include <cmath>

namespace Mellop::Platform {

std::int64_t AudioClock::SampleAfter(double seconds) const {
    return samples() + static_cast<std::int64_t>(std::llround(seconds * sampleRate_));
}

}  // namespace Mellop::Platform
