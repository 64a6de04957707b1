#pragma once
// The saved progress of one song: ownership, the difficulties it has opened, completion and
// perfection per difficulty, best scores, and the difficulty last chosen for it. One per song in
// the save file, found by `name`, the asset name of the song's record (exact comparison).
// Member names, types and order are those of the file and never change.
#include <cstdint>
#include <string>

#include "core/TrackDifficulty.h"

namespace Mellop::Core {
struct TrackData;
}

namespace Mellop::Core::Save {

struct SongSaveData {
    SongSaveData() = default;
    // The entry of a song not yet played: its asset name and title, every flag false, every
    // number 0, Easy selected.
    explicit SongSaveData(const TrackData& data);

    // The view of one difficulty: which members stand for it is fixed per difficulty.
    struct DifficultyData {
        bool unlocked = false;
        bool completed = false;
        bool perfected = false;
        std::int32_t best = 0;
        TrackDifficulty selected = TrackDifficulty::Easy;  // always the record's own `selected`

        bool operator==(const DifficultyData&) const = default;
    };

    std::string name;       // asset name of the song
    std::string songName;   // display title, refreshed from the song record at every start
    bool unlocked = false;  // owned; opens Easy and Normal
    bool unlockedHard = false;
    bool unlockedComedy = false;
    bool hasCompletedEasy = false;
    bool hasCompleted = false;  // completed on Normal, and set by a completion on any difficulty
    bool hasPerfected = false;
    bool hasPerfectedEasy = false;
    bool hasCompletedHard = false;
    bool hasPerfectedHard = false;
    bool hasCompletedComedy = false;
    bool hasPerfectedComedy = false;
    std::int32_t plays = 0;  // kept in the file; the game never changes it
    std::int32_t best = 0;   // best score on Normal
    std::int32_t bestEasy = 0;
    std::int32_t bestHard = 0;
    std::int32_t bestComedy = 0;
    TrackDifficulty selected = TrackDifficulty::Easy;

    // Throws Platform::ArgumentOutOfRangeError ("trackDifficulty") for a value outside 0 to 3.
    DifficultyData GetDifficultyData(TrackDifficulty trackDifficulty) const;

    bool operator==(const SongSaveData&) const = default;
};

}  // namespace Mellop::Core::Save
