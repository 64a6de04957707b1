#pragma once
// What a song source file (.song) and a sound source file (.sounds) describe once read.
#include <string>
#include <vector>

#include "Score.h"

namespace Mellop::Render {

// A song: one round of music (the base loop), its note tracks and stems, and the menu loops.
struct SongSource {
    std::string file;
    std::string title;
    std::string origin;
    double tempo = 120;  // beats per minute
    int bars = 0;        // bars of four beats in one round
    int menuBars = 0;    // bars of four beats in the menu loops
    std::vector<Voice> voices;
    ClipSpec base;
    std::vector<ClipSpec> noteTracks;  // one voice each; the file is the voice's name
    std::vector<ClipSpec> stems;
    ClipSpec menu;
    ClipSpec menuBackground;

    const Voice* FindVoice(const std::string& name) const;
    double SecondsPerBeat() const { return 60.0 / tempo; }
    double RoundSeconds() const { return bars * 4 * SecondsPerBeat(); }
    double MenuSeconds() const { return menuBars * 4 * SecondsPerBeat(); }
};

// A synthesised layer of a sound effect, beside its FluidSynth voices.
struct EffectLayer {
    enum class Kind { Tone, Noise, Drops };
    enum class Wave { Sine, Triangle, Square, Saw };
    enum class Filter { Band, Low, High };

    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    Filter filter = Filter::Band;
    double at = 0;      // seconds from the start of the sound
    double every = 0;   // repeat period in seconds (0: once)
    int count = 1;      // how many times it sounds
    double from = 440;  // frequency (Hz) at the start: tone pitch or filter centre
    double to = 440;    // frequency at the end of the envelope, reached exponentially
    double attack = 0.002;
    double hold = 0;
    double decay = 0.2;   // seconds to fall by 60 dB after the hold
    double q = 1;         // filter resonance of a noise layer
    double gain = 0.5;    // peak amplitude of the layer
    double vibrato = 0;   // vibrato rate in Hz
    double depth = 0;     // vibrato depth as a fraction of the frequency
    double pan = 0;       // -1 left, 0 centre, +1 right
    double spread = 0.1;  // drops: the time over which the droplets fall
    int seed = 1;         // drops and noise: the pattern of the random numbers
    int line = 0;
};

// A sound effect: FluidSynth voices and synthesised layers mixed into one clip.
struct SoundSource {
    std::string name;
    int line = 0;
    double tempo = 120;
    int bars = 0;           // a loop of this many bars of four beats; 0 for a one-shot sound
    double peak = 0.7;      // the peak level the clip is scaled to
    double maxSeconds = 6;  // a one-shot sound is cut (and faded) here at the latest
    std::vector<Voice> voices;
    std::vector<EffectLayer> layers;

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

struct SoundsSource {
    std::string file;
    std::vector<SoundSource> sounds;
};

}  // namespace Mellop::Render
