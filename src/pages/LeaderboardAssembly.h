#pragma once
// The leaderboard page over Home (`leaderboardCanvas`, closed by `leaderboardCloseButton`): the
// top places of the loaded song's board at its selected difficulty and the player's rank. The
// screen controller's leaderboard handler opens it.
#include "app/Gameplay.h"

namespace Mellop::Core {

class LeaderboardAssembly {
public:
    static constexpr const char* ObjectName = "Leaderboard";
    // Over the pages and the coin counter, under the pause overlay.
    static constexpr int PageOrder = 35;

    // Needs the content, the screens, the music and the game services facade.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
