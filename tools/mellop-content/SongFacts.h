#pragma once
// What the song rules need to know of one song beyond its loaded record: the files its record
// names (the loader keeps the note texts, not their paths) and the length of its round, measured
// from the rendered base track.
#include <string>
#include <vector>

#include "CheckContext.h"
#include "core/TrackData.h"

namespace Mellop::Core {

struct SongFacts {
    std::string file;                    // songs/<assetName>.json
    std::vector<std::string> noteFiles;  // as the record names them, one per note track
    std::string sequenceName;            // the TrackSequence asset name the record names
    double roundSeconds = 0;             // the base track's length; 0 when it cannot be read
    int bars = 0;                        // whole bars of four beats in a round (0 when unknown)
    int rounds = 0;                      // entries of pitchList
    float highestPitch = 1;              // over all four pitch lists

    static SongFacts Of(const TrackData& track, CheckContext& context);
    // The file a note track's problems are reported in: its note text, or the record.
    std::string NoteFile(std::size_t track) const;
};

}  // namespace Mellop::Core
