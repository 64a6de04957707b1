#pragma once
// The mixer's state as it stood at the end of one mixed block, handed from the audio thread to
// the frame thread through a TripleBuffer (so the frame thread reads it without a lock).
#include <array>
#include <cstdint>

#include "platform/AudioVoiceState.h"

namespace Mellop::Platform {

struct AudioVoiceSnapshot {
    std::uint32_t generation = 0;  // which owner of the slot this describes
    AudioVoiceState state = AudioVoiceState::Stopped;
    std::int64_t position = 0;     // stored frames, 32.32 fixed point
    std::int64_t step = 0;         // stored frames per output sample, 32.32 fixed point
    std::int64_t startSample = 0;  // audio clock sample a scheduled voice starts on
};

struct AudioMixerSnapshot {
    static constexpr int kMaxVoices = 256;

    std::uint64_t appliedCommands = 0;        // commands applied so far (the sequence number of the last)
    std::uint64_t safeCommands = 0;           // commands whose retired clips the mixer no longer reads
    std::int64_t clock = 0;                   // output samples mixed so far
    int blockFrames = 0;                      // length of the block that produced this snapshot
    std::int64_t publishedAtNanoseconds = 0;  // steady clock; 0 when not mixed in real time
    std::array<AudioVoiceSnapshot, kMaxVoices> voices{};
};

}  // namespace Mellop::Platform
