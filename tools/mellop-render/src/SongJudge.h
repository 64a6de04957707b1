#pragma once
// Judges a song's rendered clips by measurement: every clip is a round (or menu loop) long and
// below full scale, loops without a click, and each note track sounds the pitches of its notes.
#include <string>
#include <vector>

#include "SongSource.h"

namespace Mellop::Render {

class SongJudge {
public:
    struct ClipVerdict {
        std::string file;
        double seconds = 0;
        double expectedSeconds = 0;
        float peak = 0;
        double rms = 0;
        double seamRatio = 0;
        int notes = 0;         // note tracks: notes measured
        int pitchesHeard = 0;  // of those, how many sound at their written pitch (octaves aside)
        int pitchesWrong = 0;  // how many sound clearly at another pitch
    };

    // Reads <clip>.ogg from the folder for every clip of the song.
    static std::vector<ClipVerdict> Judge(const SongSource& song, const std::string& folder);
    // One line per clip, for people.
    static std::string Describe(const ClipVerdict& verdict);
};

}  // namespace Mellop::Render
