#pragma once
// The note cursors of the current song and the look-ahead window that makes notes come due.
//
// A note of song time t is due once the base voice's song time d has come within the lead of it:
// t <= d + lead, where lead is the look-ahead time plus the player's latency compensation (seconds
// of song time). Every due note is taken, however many one frame brings (a long frame, a low frame
// rate), earliest first across the note tracks (on a tie, the lower track first), and each note is
// taken once per round: a cursor that has passed its track's last note waits for the next round.
//
// The cursors point into the song's notes (shared, not copied): the song must outlive them.
#include <optional>
#include <vector>

#include "core/TrackData.h"
#include "music/NoteTrack.h"

namespace Mellop::Core {

class NoteScheduler {
public:
    // One note taken: its note track (0 the main track, higher the coin tracks), its song time,
    // whether it is the main track's last note (the end of a round) and whether it is the song's
    // last (the end of the song).
    struct DueNote {
        int track = 0;
        double time = 0.0;
        bool isLastNote = false;
        bool isLastNoteInSong = false;
    };

    // One cursor per note track of the song, over the first track of its parsed note data (an
    // empty one when that was lost), and the track that holds the song's last note.
    void Build(const TrackData& song);
    // Every cursor back to its first note: a round begins (the round start, a loop of the base
    // track).
    void Rewind();
    // The earliest note not yet taken this round whose time is at most `hi` (song time), its
    // cursor moved past it; none when no note is due. `lastRound`: the round is the song's last,
    // so its last note ends the song.
    std::optional<DueNote> TakeDue(double hi, bool lastRound);

    void Unfinish() { finished_.assign(noteTracks.size(), false); }
    std::vector<NoteTrack> noteTracks;
    // The note track (0 or 1) whose last note comes last, so ends the song; on a tie, track 1.
    int lastNoteInTrack = 0;

private:
    // Per note track: its cursor has passed the last note this round.
    std::vector<bool> finished_;
};

}  // namespace Mellop::Core
