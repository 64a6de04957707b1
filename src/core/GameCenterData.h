#pragma once
// The leaderboard and achievement identifiers of one song, per phone platform and difficulty.
#include <string>

#include "core/TrackDifficulty.h"

namespace Mellop::Core {

// One identifier per difficulty.
struct GameCenterStrings {
    std::string easy;
    std::string normal;
    std::string hard;
    std::string comedy;

    // `easy`, `normal`, `hard` or `comedy`; throws ArgumentOutOfRangeError ("trackDifficulty") for
    // any other value.
    const std::string& GetDifficulty(TrackDifficulty trackDifficulty) const;
};

struct GameCenterPlatform {
    GameCenterStrings leaderboard;
    GameCenterStrings completeAchievement;
    GameCenterStrings perfectAchievement;
};

struct GameCenterData {
    GameCenterPlatform apple;
    GameCenterPlatform google;
};

}  // namespace Mellop::Core
