#pragma once
// One change to a voice, sent from the frame thread to the audio thread.
#include <cstdint>

namespace Mellop::Platform {

class AudioClip;

enum class AudioCommandType : std::uint8_t {
    Acquire,        // a new owner takes the slot: fresh voice, generation = value
    Release,        // the owner let go of the slot
    SetClip,        // clip; stops the voice and rewinds it
    SetVolume,      // number
    SetPitch,       // number
    SetLoop,        // value != 0
    Play,           // from the current position, or un-pause
    PlayScheduled,  // from the start, on audio clock sample `value`
    Stop,           // and rewind
    Pause,
    UnPause,
    SetPosition,   // value: stored frames, 32.32 fixed point
    SetStretched,  // value != 0: the voice plays through the stretch stage
    SetStretch,    // the mixer's stretch stage: its pitch factor = number (slot unused)
};

struct AudioCommand {
    AudioCommandType type = AudioCommandType::Stop;
    std::uint16_t slot = 0;
    const AudioClip* clip = nullptr;
    std::int64_t value = 0;
    double number = 0.0;
};

}  // namespace Mellop::Platform
