#pragma once
// Renders voices with FluidSynth and a General MIDI soundfont into audio buffers, off-line (no
// audio device is opened). One Synth renders one clip on one thread (see Workers).
#include <cstdint>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Score.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace Mellop::Render {

class Synth {
public:
    // The game's mixer runs at 48 kHz, so clips at that rate load without conversion.
    static constexpr int kSampleRate = 48000;
    // FluidSynth starts notes on 64-frame block boundaries; loops a whole number of blocks long
    // start every repetition on the same boundary, so each pass sounds exactly alike.
    static constexpr int kBlockFrames = 64;

    // Loads the soundfont; throws std::runtime_error when it cannot.
    explicit Synth(const std::string& soundFont);
    ~Synth();
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // The length in frames of a loop of `seconds`, rounded to whole blocks.
    static std::int64_t LoopFrames(double seconds);

    // A loop `frames` long that repeats seamlessly: the end of a pass before it plays first, so the
    // loop starts with the tails of the notes before the loop point, and its first frames fade in
    // from what the pass after it would play, so the wrap-around has no step.
    AudioBuffer RenderLoop(const std::vector<const Voice*>& voices, double secondsPerBeat,
                           std::int64_t frames);
    // The voices once, until the sound has died away (at most maxSeconds), with a short fade.
    AudioBuffer RenderOnce(const std::vector<const Voice*>& voices, double secondsPerBeat, double maxSeconds);

private:
    struct TimedEvent;
    std::vector<TimedEvent> Events(const std::vector<const Voice*>& voices, double secondsPerBeat,
                                   std::int64_t loopFrames, int passes);
    void Reset();
    void Render(AudioBuffer& audio, std::int64_t from, std::int64_t to);
    void Play(const std::vector<TimedEvent>& events, AudioBuffer& audio, std::int64_t frames);

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int soundFontId_ = -1;
};

}  // namespace Mellop::Render
