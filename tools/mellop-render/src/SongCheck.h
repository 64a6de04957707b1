#pragma once
// The checks of a whole song once it is read: every clip's voices fill it exactly (a round for the
// base track, the note tracks and the stems; the menu loops' bars for the menu loops), a note
// track plays one note at a time, no two clips share a file name and every voice is used.
#include "SongSource.h"
#include "SourceReader.h"

namespace Mellop::Render {

class SongCheck {
public:
    // Fails with the line of the first mistake.
    static void Check(const SourceReader& reader, const SongSource& song);

private:
    static void CheckNoteTrack(const SourceReader& reader, const Voice& voice);
    static void CheckEveryVoiceUsed(const SourceReader& reader, const SongSource& song);
};

}  // namespace Mellop::Render
