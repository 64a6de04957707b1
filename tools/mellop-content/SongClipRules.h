#pragma once
// The rules of a song's rendered clips. The base track is one round: whole bars at the song's
// tempo (the bars its music source writes, when the song has one). Every note track and stem
// clip is exactly as long as the base track and at its sample rate, so the voices of a round stay
// together; the menu loop and its background layer are equally long, whole bars too. A note
// track's clip stays quiet until its first note, so what is heard matches what drops. Every clip
// is playable (ClipRules).
#include "CheckContext.h"
#include "SongFacts.h"
#include "core/TrackData.h"

namespace Mellop::Core {

class SongClipRules {
public:
    static void Check(const TrackData& track, const SongFacts& facts, CheckContext& context);

    // How early a note clip may sound before its first note: the encoder smears a sharp attack
    // over a few milliseconds.
    static constexpr double AttackSlack = 0.02;
};

}  // namespace Mellop::Core
