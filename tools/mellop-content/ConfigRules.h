#pragma once
// The rules of the configuration records beside the songs and themes.
//
// GameData: `starRatings` has the five fractions the stars read, rising, each in (0, 1];
// `perfectBonus` and `bounceMultipliers` (read by index, the last entry repeating) are not empty
// and not negative; the present screen's reward table is not empty, has weight, and pays more for
// an advert than without; the advert reward and the bounce time are above 0; the three authored
// curves are set over the phase 0 to 1 they are read at, and the scale pop starts and ends at
// the resting scale.
// GameSettings: the bar's levels in order inside (0, 1], a start energy, gains and losses that
// make sense, a look-ahead that stays above 0 at the fastest speed step, ranges (minimum, maximum).
// GameManager: catch windows wider than 0.
#include <string>

#include "CheckContext.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"

namespace Mellop::Core {

class ConfigRules {
public:
    static void CheckGameData(const GameData& data, const std::string& file, CheckContext& context);
    static void CheckGameSettings(const GameSettings& settings, const std::string& file,
                                  CheckContext& context);
    static void CheckGameManager(const GameManager& manager, const std::string& file, CheckContext& context);

    // The music manager's speed steps: the look-ahead shrinks this many times.
    static constexpr int SpeedSteps = 4;
};

}  // namespace Mellop::Core
