#pragma once
// The songs, the themes and the scoring and reward tables of the game.
//
// Lists read by index (starRatings, perfectBonus, bounceMultipliers) must not be empty, and
// starRatings has at least five entries; the content check makes sure of it.
#include <string>
#include <vector>

#include "core/GameTheme.h"
#include "core/PresentCoinAmounts.h"
#include "core/TrackData.h"
#include "core/WeightedChanceList.h"
#include "platform/AnimationCurve.h"

namespace Mellop::Core {

struct GameData {
    std::string assetName;
    // In themes-page order; the saved `selectedTheme` is an index into this list.
    std::vector<GameTheme> themes;
    // In songs-page order.
    std::vector<TrackData> tracks;
    // Seconds a bounced catchable stays on its normal collision layer before it is spent.
    float bouncyTime = 10.0f;
    Platform::AnimationCurve danceCurve;           // beat dance of the decorations
    Platform::AnimationCurve danceCurveCatcher;    // dance of the present on the present screen
    Platform::AnimationCurve scalePopCurveMaster;  // scale pop of the perfect display and the stars
    // Points of a perfect round, indexed by the perfect rounds in a row before it; the last entry
    // repeats for longer runs.
    std::vector<int> perfectBonus;
    // Extra multiplier of a catch after 1, 2, ... bounces; the last entry repeats.
    std::vector<int> bounceMultipliers{5, 10};
    std::string iOSStoreLink = "https://apps.apple.com/app/mellop";
    std::string googleStoreLink = "https://play.google.com/store/apps/details?id=com.mellop.game";
    int coinsForAd = 500;
    int scoreThresholdToShowPresentScreen = 100;
    // Fraction of a song's five-star score needed for stars 1 to 5.
    std::vector<float> starRatings{0.01f, 0.2f, 0.5f, 0.7f, 0.9f};
    WeightedChanceList<PresentCoinAmounts> presentScreenCoins;

    // The first song whose asset name equals trackName (exact, case-sensitive), or nullptr. Songs
    // are found by their identifier, never by their title `songName`.
    const TrackData* GetTrackDataByName(const std::string& trackName) const;
};

}  // namespace Mellop::Core
