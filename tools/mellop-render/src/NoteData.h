#pragma once
// The note data of a note track in the game's JSON format: {"tracks": [{"notes": [{"time",
// "duration", "velocity", "name"}, ...]}]}, one track, notes in time order. Times and durations are
// seconds of song time at pitch 1, rounded to microseconds; velocity is the MIDI velocity / 127;
// the name is the pitch ("E5", MIDI 60 = "C4").
#include <string>

#include "Score.h"

namespace Mellop::Render {

class NoteData {
public:
    // One note per line, so that a change to the music shows as a readable difference.
    static std::string Json(const Voice& voice, double secondsPerBeat);
};

}  // namespace Mellop::Render
