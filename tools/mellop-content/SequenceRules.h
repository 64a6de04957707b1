#pragma once
// The rules of a song's drop patterns (its TrackSequence): the song names one, its path of
// sections is not empty, every section the path names has at least one lane sequence, and every
// lane sequence has at least one lane. A draw from an empty section or sequence would fail in play.
#include "CheckContext.h"
#include "SongFacts.h"
#include "core/TrackData.h"

namespace Mellop::Core {

class SequenceRules {
public:
    static void Check(const TrackData& track, const SongFacts& facts, CheckContext& context);
};

}  // namespace Mellop::Core
