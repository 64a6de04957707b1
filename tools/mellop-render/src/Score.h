#pragma once
// The music of one song or sound as the renderer sees it: voices of notes on a beat grid, and the
// clips that mix voices together. Positions and lengths are in beats (a quarter note is one beat);
// the tempo turns them into seconds.
#include <string>
#include <vector>

namespace Mellop::Render {

// One sounding note. `key` is a MIDI key number (60 = C4) or, in a drum voice, the General MIDI
// percussion key. `gate` is the fraction of the written length that the key is held.
struct ScoreNote {
    double beat = 0;
    double beats = 0;
    int key = 60;
    int velocity = 90;
    double gate = 0.9;
};

// A voice: one instrument playing one line of notes (chords allowed except in note tracks).
struct Voice {
    std::string name;
    int line = 0;  // where the voice is declared in its source file
    int program = 0;
    int bank = 0;
    bool drums = false;
    int volume = 100;    // MIDI channel volume, 0 to 127
    int pan = 64;        // 0 left, 64 centre, 127 right
    int reverb = 40;     // reverb send, 0 to 127
    int chorus = 0;      // chorus send, 0 to 127
    int modulation = 0;  // modulation wheel (vibrato), 0 to 127
    double gate = 0.9;
    std::vector<ScoreNote> notes;
    double lengthBeats = 0;  // the written length, rests included
};

// A clip: voices mixed into one audio file.
struct ClipSpec {
    std::string file;  // file name without extension, relative to the song's output folder
    std::vector<std::string> voices;
    int line = 0;
};

}  // namespace Mellop::Render
