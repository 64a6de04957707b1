#pragma once
// What the game knows of the sound output in use: how late a mixed sample is heard, and which
// output device plays it. The music clock takes the latency off the player's setting; the
// per-device latency values follow the name. Answered by the platform's audio device, or by a
// test's stand-in.
#include <string_view>

namespace Mellop::Core {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Seconds from mixing a sample to hearing it, as the device reports it (0 when pulled).
    virtual double OutputLatency() const = 0;
    // The output device's name; empty while no device is open yet.
    virtual std::string_view DeviceName() const = 0;
};

}  // namespace Mellop::Core
