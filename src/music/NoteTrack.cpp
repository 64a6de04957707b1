/*
 * Steps through a track's notes by index, with checked access that throws on an empty track before
 * the index moves.
 */
#include "music/NoteTrack.h"

#include "platform/Errors.h"

namespace Mellop::Core {

float NoteTrack::nextNoteTime() const {
    return Platform::At(*notes, index, "notes").time;
}

const ParsedMidiNote& NoteTrack::PlayNote() {
    const ParsedMidiNote& note = Platform::At(*notes, index, "notes");
    index = index + 1 < static_cast<int>(notes->size()) ? index + 1 : 0;
    return note;
}

}  // namespace Mellop::Core
