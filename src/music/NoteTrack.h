#pragma once
// A read cursor into the notes of one note track: which note comes next. The notes belong to the
// song record and are shared, not copied; the song must outlive the cursor.
//
// The cursor runs round and round: after the last note it goes back to the first, so a track's
// notes come due again in the next round. An empty track has no next note: the music manager
// leaves it alone (asking it is a programming error).
#include <vector>

#include "core/ParsedMidi.h"

namespace Mellop::Core {

struct NoteTrack {
    explicit NoteTrack(const std::vector<ParsedMidiNote>& trackNotes) : notes(&trackNotes) {}

    int index = 0;  // the next note to play
    const std::vector<ParsedMidiNote>* notes;

    bool empty() const { return notes->empty(); }
    // Song time of the next note, seconds. Throws IndexOutOfRangeError on an empty track.
    float nextNoteTime() const;
    // The next note is the track's last one.
    bool atLastNote() const { return !empty() && index == static_cast<int>(notes->size()) - 1; }
    // Returns the next note and moves on, back to the first after the last. Throws
    // IndexOutOfRangeError on an empty track.
    const ParsedMidiNote& PlayNote();
};

}  // namespace Mellop::Core
