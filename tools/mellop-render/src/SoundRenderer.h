#pragma once
// Turns a sound source into one Ogg Vorbis clip per sound: its FluidSynth voices and synthesised
// layers mixed, scaled to the sound's peak. A sound with `bars` is an exact, seamless loop of that
// many bars; any other sound lasts until it has died away.
#include <string>
#include <vector>

#include "ClipReport.h"
#include "SongSource.h"

namespace Mellop::Render {

class SoundRenderer {
public:
    struct Options {
        std::string soundFont;
        std::string outputFolder;
        std::string midiFolder;
        int threads = 4;
    };

    static std::vector<ClipReport> Render(const SoundsSource& sounds, const Options& options);
};

}  // namespace Mellop::Render
