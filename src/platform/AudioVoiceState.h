#pragma once
// What a voice is doing. A scheduled voice waits for its start sample on the audio clock; it
// counts as playing from the moment it is scheduled (its position stays 0 until it starts).
#include <cstdint>

namespace Mellop::Platform {

enum class AudioVoiceState : std::uint8_t { Stopped, Scheduled, Playing, Paused };

}  // namespace Mellop::Platform
