#pragma once
// Turns a song source into its files: the note data of its note tracks (JSON, committed with the
// song) and its clips (Ogg Vorbis, made by the build): the base loop, one clip per note track,
// one per stem, the menu loop and the menu background loop.
//
// All round clips are exactly as long as one round, whole FluidSynth blocks; they share one gain,
// set so that everything playing at once peaks at kMixPeak, because the game mixes them with
// their authored balance. The two menu loops share another.
#include <string>
#include <vector>

#include "ClipReport.h"
#include "SongSource.h"

namespace Mellop::Render {

class SongRenderer {
public:
    static constexpr float kMixPeak = 0.7f;  // about -3 dBFS, room for the effects on top

    struct Options {
        std::string soundFont;
        std::string outputFolder;  // gets <clip>.ogg
        std::string midiFolder;    // gets <clip>.mid when not empty
        int threads = 4;
    };

    static std::vector<ClipReport> Render(const SongSource& song, const Options& options);
    // Writes <voice>.json for every note track into the folder.
    static void WriteNoteData(const SongSource& song, const std::string& folder);
};

}  // namespace Mellop::Render
