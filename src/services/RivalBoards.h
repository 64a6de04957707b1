#pragma once
// The rival scores that every local leaderboard is seeded with: a fixed cast of rivals, each
// playing a song at a star level of its own, so a score ranks against what the song's star
// thresholds ask for on that difficulty (a five-star score beats most of the cast).
#include <map>
#include <string>
#include <vector>

#include "services/LocalGameServices.h"

namespace Mellop::Core {

struct GameData;

class RivalBoards {
public:
    struct Rival {
        const char* name;
        int stars;    // the star level whose threshold the rival's score is based on
        float share;  // of that threshold
    };
    static constexpr Rival Cast[] = {
        {"Bibi", 5, 1.4f}, {"Momo", 5, 1.1f}, {"Juno", 4, 1.05f}, {"Kiki", 3, 1.1f},
        {"Pim", 3, 0.9f},  {"Lou", 2, 1.0f},  {"Ada", 1, 1.2f},   {"Ozzy", 1, 0.6f},
    };

    // Every leaderboard of every song and difficulty, with the cast's scores; songs without
    // leaderboard identifiers get none.
    static std::map<std::string, std::vector<RivalScore>> Seed(const GameData& data);
};

}  // namespace Mellop::Core
