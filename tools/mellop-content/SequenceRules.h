#pragma once
// The rules of a song's drop patterns (its TrackSequence): the song names one, its path of
// sections is not empty, every section the path names has at least one lane sequence, and every
// lane sequence has at least one lane. A draw from an empty section or sequence would fail in play.
//
// And no two notes of the main track closer than EdgeToEdgeSeconds can fall on opposite edges of
// the floor in play, whatever sequences are drawn and however they are mirrored: inside a
// sequence, from one sequence to the next along the path (and round the path into the next
// round), and where a sequence's last lane takes the mirror flag of the sequence after it. The
// catcher cannot cross the floor that fast at the songs' top speeds.
#include <string>

#include "CheckContext.h"
#include "SongFacts.h"
#include "core/TrackData.h"

namespace Mellop::Core {

class SequenceRules {
public:
    // Song seconds between two notes that may fall four lanes apart.
    static constexpr double EdgeToEdgeSeconds = 0.4;

    static void Check(const TrackData& track, const SongFacts& facts, CheckContext& context);

private:
    static void CheckEdgeToEdge(const TrackData& track, const SongFacts& facts, const std::string& file,
                                CheckContext& context);
};

}  // namespace Mellop::Core
