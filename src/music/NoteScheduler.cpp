/*
 * Keeps one cursor per note track and hands out the notes of a round in time order. Build points
 * the cursors into the song, TakeDue merges them by picking the earliest next note, and Rewind
 * readies them for the next round. Since a cursor wraps to its first note, the finished flags are
 * what stop a track from repeating within a round.
 */
#include "music/NoteScheduler.h"

namespace Mellop::Core {
namespace {

// The notes a note track plays: the first track of its parsed note data. Content that lost its
// note data (the loader logged it) plays an empty track.
const std::vector<ParsedMidiNote>& TrackNotes(const TrackData& song, std::size_t i) {
    // Static because the cursors keep the address of the returned vector.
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
    finished_.assign(noteTracks.size(), false);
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
    finished_.assign(noteTracks.size(), false);
}

std::optional<NoteScheduler::DueNote> NoteScheduler::TakeDue(double hi, bool lastRound) {
    std::size_t earliest = noteTracks.size();
    double earliestTime = hi;
    for (std::size_t i = 0; i < noteTracks.size(); ++i) {
        if (finished_[i] || noteTracks[i].empty()) {
            continue;
        }
        const auto next = static_cast<double>(noteTracks[i].nextNoteTime());
        // The strict comparison leaves a tie with the lower track; the second clause admits a note
        // exactly at hi, but only while nothing is chosen. With hi 2.0 and next notes at 2.0 and
        // 1.5, track 1 wins.
        if (next < earliestTime || (next == earliestTime && earliest == noteTracks.size())) {
            earliest = i;
            earliestTime = next;
        }
    }
    if (earliest == noteTracks.size()) {
        return std::nullopt;
    }
    NoteTrack& cursor = noteTracks[earliest];
    DueNote note;
    note.track = static_cast<int>(earliest);
    note.time = earliestTime;
    // Read before PlayNote, which wraps the index to 0.
    const bool last = cursor.atLastNote();
    note.isLastNote = note.track == 0 && last;
    note.isLastNoteInSong = lastRound && note.track == lastNoteInTrack && last;
    cursor.PlayNote();
    finished_[earliest] = last;
    return note;
}

}  // namespace Mellop::Core
