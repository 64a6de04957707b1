#pragma once
// The note cursors of the current song and the look-ahead window that makes notes come due.
//
// A note of song time t is due in the frame whose window (prev + lead, d + lead] holds it, where
// prev and d are the base voice's song time in the previous frame and now, and lead is the
// look-ahead time plus the player's latency compensation (seconds of song time). Each note track
// is tested once per frame: at most one note per track is taken in one frame.
//
// The cursors point into the song's notes (shared, not copied): the song must outlive them.
#include <optional>
#include <vector>

#include "music/NoteTrack.h"
#include "music/TrackData.h"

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
    // Every cursor back to its first note (a round start).
    void Rewind();

    // Takes the notes due in this frame's window, in note-track order, and hands each to `take`.
    // `lastRound`: the round is the song's last, so its last note ends the song.
    template <typename Take>
    void Schedule(double prev, double d, float lookAheadTime, float latency, bool lastRound, Take&& take) {
        const double lo = prev + static_cast<double>(lookAheadTime) + static_cast<double>(latency);
        const double hi = d + static_cast<double>(lookAheadTime) + static_cast<double>(latency);
        for (std::size_t i = 0; i < noteTracks.size(); ++i) {
            if (const auto note = TakeIfDue(i, lo, hi, lastRound)) {
                take(*note);
            }
        }
    }

    std::vector<NoteTrack> noteTracks;
    // The note track (0 or 1) whose last note comes last, so ends the song; on a tie, track 1.
    int lastNoteInTrack = 0;

private:
    // The next note of track i when lo < its time <= hi, the cursor moved past it.
    std::optional<DueNote> TakeIfDue(std::size_t i, double lo, double hi, bool lastRound);
};

}  // namespace Mellop::Core
