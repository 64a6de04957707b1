#pragma once
// The results on Home and beside the best on the end screen: the best-score card that trails the
// catcher (HighScoreDisplay, the catcher's follower) and the rank labels (a leaderboard button on
// Home, a plain label on the end screen). Part of the results' assembly.
#include "app/Gameplay.h"

namespace Mellop::Core {

class ScreenParts;

class ResultsHome {
public:
    // Needs what ResultsAssembly needs; the services may be absent (the rank stays unknown).
    static void Build(Gameplay& g, ScreenParts& parts);
};

}  // namespace Mellop::Core
