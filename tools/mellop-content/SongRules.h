#pragma once
// The rules of a song record that the round rules and the music manager rely on, and those of
// the song list as a whole.
//
// One song: a title and a price; at least three note tracks (the main track that drops the
// catchables and at least two coin tracks), each with its clip and its note text; a tempo and
// energy bars inside the round; four pitch lists of one length (3 to 7 rounds), every pitch above
// 0, Normal rising every round and Easy and Hard never falling; 2 to 4 stems whose thresholds let
// the music grow under every one of the six energy tracks and bring every stem in by the last
// round; five-star scores a very good player can reach; every service identifier set.
// The list: at least three songs (a new save owns one of the first three), each listed once, and
// no identifier used by two songs.
#include <string>
#include <vector>

#include "CheckContext.h"
#include "SongFacts.h"
#include "core/TrackData.h"

namespace Mellop::Core {

class SongRules {
public:
    static constexpr int MinNoteTracks = 3;
    static constexpr int MinRounds = 3;
    static constexpr int MaxRounds = 7;
    static constexpr int MinStems = 2;
    static constexpr int MaxStems = 4;
    static constexpr int MinSongs = 3;

    static void Check(const TrackData& track, const SongFacts& facts, CheckContext& context);
    static void CheckList(const std::vector<TrackData>& tracks, const std::string& gameDataFile,
                          CheckContext& context);

private:
    static void CheckPitchLists(const TrackData& track, const SongFacts& facts, CheckContext& context);
    static void CheckStems(const TrackData& track, const SongFacts& facts, CheckContext& context);
    static void CheckFiveStarScores(const TrackData& track, const SongFacts& facts, CheckContext& context);
};

}  // namespace Mellop::Core
