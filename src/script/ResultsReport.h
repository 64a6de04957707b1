#pragma once
// The results as a script's state reads them (keys of GameStateReport):
//   endScreen   the last game's result: score, best (the best shown), stars (earned by the best),
//               message (the unlock message, "" when none), bestShowing (the best's blink is on),
//               overlay ("complete", "perfect", "songs", "themes" or null), targets (each star's
//               shown next-score text, "" when hidden) and fills (each star's fill, 1 when full)
//   coinFlight  inFlight (coins given, in the balance already, and not yet landed in the
//               counter), credited (coins given through flights this run), running (a flight is
//               under way)
//   present     open, and the two amounts offered: coin, adCoin; reward (-1 before a choice)
//   highScore   the home display: shown, title, difficulty, best, stars (full ones)
// Null where the scene has no such part.
#include <nlohmann/json.hpp>

namespace Mellop::Core {

struct Gameplay;

class ResultsReport {
public:
    static void Into(const Gameplay& g, nlohmann::json& state);
};

}  // namespace Mellop::Core
