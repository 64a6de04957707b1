#pragma once
// The rules of a song's notes that the music manager's scheduling relies on:
// - every note track has notes, in ascending time;
// - notes of one track lie further apart than one frame at the song's highest pitch (closer ones
//   all drop, but land in the same frame, where no player can take both);
// - the first note of every track comes later than the longest look-ahead plus the latency margin
//   (an earlier note is due at once when the round starts and shows part-way down its flight), and
//   the last one lands at least the latency margin before the round ends (a later one lands after
//   the loop, in the next round);
// - the note track that holds the song's last note is in play in the last round, or the song
//   never ends.
#include "CheckContext.h"
#include "SongFacts.h"
#include "core/TrackData.h"

namespace Mellop::Core {

class NoteRules {
public:
    static void Check(const TrackData& track, const SongFacts& facts, CheckContext& context);
};

}  // namespace Mellop::Core
