#include "music/NoteScheduler.h"

namespace Mellop::Core {
namespace {

// The notes a note track plays: the first track of its parsed note data. Content that lost its
// note data (the loader logged it) plays an empty track.
const std::vector<ParsedMidiNote>& TrackNotes(const TrackData& song, std::size_t i) {
    static const std::vector<ParsedMidiNote> none;
    if (i >= song.parsedTrack.size() || song.parsedTrack[i].tracks.empty()) {
        return none;
    }
    return song.parsedTrack[i].tracks.front().notes;
}

}  // namespace

void NoteScheduler::Build(const TrackData& song) {
    noteTracks.clear();
    for (std::size_t i = 0; i < song.noteTracks.size(); ++i) {
        noteTracks.emplace_back(TrackNotes(song, i));
    }
    lastNoteInTrack = 0;
    if (noteTracks.size() >= 2 && !noteTracks[1].empty()) {
        const bool mainEmpty = noteTracks[0].empty();
        if (mainEmpty || noteTracks[0].notes->back().time <= noteTracks[1].notes->back().time) {
            lastNoteInTrack = 1;
        }
    }
}

void NoteScheduler::Rewind() {
    for (NoteTrack& cursor : noteTracks) {
        cursor.index = 0;
    }
}

std::optional<NoteScheduler::DueNote> NoteScheduler::TakeIfDue(std::size_t i, double lo, double hi,
                                                               bool lastRound) {
    NoteTrack& cursor = noteTracks[i];
    if (cursor.empty()) {
        return std::nullopt;
    }
    const auto next = static_cast<double>(cursor.nextNoteTime());
    if (!(lo < next && next <= hi)) {
        return std::nullopt;
    }
    DueNote note;
    note.track = static_cast<int>(i);
    note.time = next;
    const bool last = cursor.atLastNote();
    note.isLastNote = note.track == 0 && last;
    note.isLastNoteInSong = lastRound && note.track == lastNoteInTrack && last;
    cursor.PlayNote();
    return note;
}

}  // namespace Mellop::Core
