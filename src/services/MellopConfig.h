#pragma once
// The remote configuration in force. `eventID` switches the events: 1 doubles the coins of adverts
// and presents, 2 is the seasonal gift of the themes page; any other value is no event. The two
// others are carried along; nothing in the game depends on them.
#include <cstdint>

namespace Mellop::Core {

// The events `eventID` switches on.
inline constexpr std::int32_t DoubleRewardsEvent = 1;
inline constexpr std::int32_t SeasonalGiftEvent = 2;

struct MellopConfigSecret;

struct MellopConfig {
    std::int32_t eventID = 0;
    std::int32_t minPlaysToSeeAd = 3;
    std::int32_t interstitialFrequency = 3;

    MellopConfig() = default;
    explicit MellopConfig(const MellopConfigSecret& wire);
};

}  // namespace Mellop::Core
