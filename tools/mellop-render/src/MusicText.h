#pragma once
// Reads the music of one voice: a compact note language in the spirit of LilyPond.
//
//   e4 e f g | g f e d | c c d e | e4. d8 d2 |
//
// - A note is a letter a to g, an optional accidental '#' or 'b', octave marks (' up, , down) and an
//   optional duration. Letters name the pitch inside the voice's octave window, which starts at the
//   voice's `from` pitch (from=g4: g a b c d e f are G4 A4 B4 C5 D5 E5 F5); "@d3" moves the window.
// - A duration N lasts a 1/N whole note (4 a beat, 8 half a beat, 12 a triplet eighth), dots
//   lengthen it by half and a quarter, "*M" multiplies it (r1*4 rests four bars). A duration holds
//   for the following notes until another is written.
// - "r" rests; "<c e g>4" is a chord; "v100" sets the velocity of the following notes; "|" checks
//   that the position is on a bar line (four beats a bar); "( ... )x4" repeats what it holds.
// - After a note or chord: "~" ties it to the next note of the same key, "-" plays it short
//   (staccato), "!" accents it.
// - In a drum voice the letters are drum names instead ("kick", "snare", "hat", short "k s h o p c").
// - "%" starts a comment that runs to the end of the line.
#include <string>
#include <utility>
#include <vector>

#include "Score.h"

namespace Mellop::Render {

// One line of source text with its line number, for error messages.
struct SourceLine {
    int number = 0;
    std::string text;
};

class MusicText {
public:
    struct Options {
        std::string file;  // named in error messages
        bool drums = false;
        int windowStart = 60;  // the key of the window's lowest pitch (from=c4)
        double gate = 0.9;
    };

    struct Result {
        std::vector<ScoreNote> notes;  // in time order; chord notes share a beat
        double lengthBeats = 0;
    };

    // Throws SourceError naming the file and line of the first mistake.
    static Result Parse(const std::vector<SourceLine>& lines, const Options& options);
};

}  // namespace Mellop::Render
