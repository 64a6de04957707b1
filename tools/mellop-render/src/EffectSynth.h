#pragma once
// Synthesises the tone, noise and droplet layers of sound effects (see SourceParser for their
// settings). Everything is deterministic: a layer's noise comes from its own seed.
#include "AudioBuffer.h"
#include "SongSource.h"

namespace Mellop::Render {

class EffectSynth {
public:
    // The frame after the last sound of the layer (its last repetition's envelope end).
    static std::int64_t EndFrame(const EffectLayer& layer, int sampleRate);
    // Adds the layer into audio, which must already be long enough unless `wrap` is set; with
    // `wrap` whatever runs past the end continues at the start (for loops).
    static void Add(const EffectLayer& layer, AudioBuffer& audio, bool wrap);
};

}  // namespace Mellop::Render
