/*
 * Holds the values of three loaded configuration records to their rules and adds a problem for
 * each rule that is broken. The checks are independent: they change nothing in the record, and a
 * bad field does not stop the ones after it. Small helpers cover the rules that several fields
 * share, such as a positive number or an ordered range, and the longer methods add the rules that
 * tie fields to each other. All results go to the CheckContext, so the three methods can be called
 * in any order.
 */
#include "ConfigRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Mellop::Core {

namespace {

// How far a scale pop may start or end from the resting scale.
constexpr float kRestTolerance = 0.05f;

// An empty curve is reported first and not asked for its times. Keys may reach beyond the phase:
// -0.5 to 1.5 passes, while 0.1 to 1 leaves a gap at the start and fails.
void CheckCurve(const Platform::AnimationCurve& curve, const char* field, const std::string& file,
                CheckContext& context) {
    if (curve.empty()) {
        context.Problem(file, field, "has no keys");
    } else if (curve.StartTime() > 0 || curve.EndTime() < 1) {
        context.Problem(file, field,
                        "keys span " + Number(curve.StartTime()) + " to " + Number(curve.EndTime()) +
                            "; it is read over the phase 0 to 1");
    }
}

// An empty list gives one problem and the loop then has nothing to do. A 0 entry passes, and each
// negative entry is reported under its own index.
template <typename T>
void CheckNotNegative(const std::vector<T>& list, const char* field, const std::string& file,
                      CheckContext& context) {
    if (list.empty()) {
        context.Problem(file, field, "is empty: it is read by index");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] < 0) {
            context.Problem(file, Indexed(field, i), "is negative");
        }
    }
}

void CheckPositive(float value, const char* field, const std::string& file, CheckContext& context) {
    // Written as a negation so that NaN is reported too; value <= 0 would let it through.
    if (!(value > 0)) {
        context.Problem(file, field, Number(value) + " must be above 0");
    }
}

void CheckRange(Platform::Vector2 range, const char* field, const std::string& file, CheckContext& context) {
    // Equal ends pass, as [2, 2] is a range with one value. Only the order is checked, so negative
    // ends are allowed.
    if (range.x > range.y) {
        context.Problem(file, field,
                        "[" + Number(range.x) + ", " + Number(range.y) + "] is not [minimum, maximum]");
    }
}

}  // namespace

void ConfigRules::CheckGameData(const GameData& data, const std::string& file, CheckContext& context) {
    // Too few entries is reported, but those that are there are still checked below. More than
    // five is no problem.
    if (data.starRatings.size() < 5) {
        context.Problem(
            file, "starRatings",
            "has " + std::to_string(data.starRatings.size()) + " entries; the five stars read five");
    }
    for (std::size_t i = 0; i < data.starRatings.size(); ++i) {
        const float fraction = data.starRatings[i];
        // NaN fails here as well. An entry outside (0, 1] gets only this problem and is not
        // compared with the one before it. Equal neighbours pass: 0.2, 0.5, 0.5 is fine, while
        // 0.2, 0.5, 0.4 is reported at index 2.
        if (!(fraction > 0 && fraction <= 1)) {
            context.Problem(file, Indexed("starRatings", i),
                            Number(fraction) + " is not a fraction of the five-star score in (0, 1]");
        } else if (i > 0 && fraction < data.starRatings[i - 1]) {
            context.Problem(file, Indexed("starRatings", i), "falls below the star before");
        }
    }
    CheckNotNegative(data.perfectBonus, "perfectBonus", file, context);
    CheckNotNegative(data.bounceMultipliers, "bounceMultipliers", file, context);

    const auto& rewards = data.presentScreenCoins.weights;
    if (rewards.empty()) {
        context.Problem(file, "presentScreenCoins.weights", "is empty: the present screen draws from it");
    }
    int totalWeight = 0;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const std::string where = Indexed("presentScreenCoins.weights", i);
        if (rewards[i].weight < 0) {
            context.Problem(file, where + ".weight", "is negative");
        }
        // A negative weight counts as 0, so that it cannot cancel a good one: -5 and 5 add up to
        // 5, not to an empty table.
        totalWeight += std::max(0, rewards[i].weight);
        if (rewards[i].obj.coin <= 0) {
            context.Problem(file, where + ".obj.coin", "must be above 0");
        }
        if (rewards[i].obj.adCoin < rewards[i].obj.coin) {
            context.Problem(file, where + ".obj.adCoin",
                            std::to_string(rewards[i].obj.adCoin) + " is less than the plain reward " +
                                std::to_string(rewards[i].obj.coin) + ": watching the advert must pay more");
        }
    }
    // Reached with weights that are all 0 or negative. The empty table is left out because it has
    // been reported above.
    if (!rewards.empty() && totalWeight == 0) {
        context.Problem(file, "presentScreenCoins.weights", "every weight is 0");
    }
    if (data.coinsForAd <= 0) {
        context.Problem(file, "coinsForAd", "must be above 0");
    }
    // 0 is allowed here, unlike the advert reward above.
    if (data.scoreThresholdToShowPresentScreen < 0) {
        context.Problem(file, "scoreThresholdToShowPresentScreen", "is negative");
    }
    CheckPositive(data.bouncyTime, "bouncyTime", file, context);

    CheckCurve(data.danceCurve, "danceCurve", file, context);
    CheckCurve(data.danceCurveCatcher, "danceCurveCatcher", file, context);
    CheckCurve(data.scalePopCurveMaster, "scalePopCurveMaster", file, context);
    // Evaluate is asked only of a curve that has keys; CheckCurve has already reported an empty
    // one.
    if (!data.scalePopCurveMaster.empty()) {
        const float start = data.scalePopCurveMaster.Evaluate(0);
        const float end = data.scalePopCurveMaster.Evaluate(1);
        // Either end alone is enough to fail: 1.04 is within the tolerance at the start, but 1.1
        // at the end is still reported.
        if (std::abs(start - 1) > kRestTolerance || std::abs(end - 1) > kRestTolerance) {
            context.Problem(file, "scalePopCurveMaster",
                            "runs from " + Number(start) + " to " + Number(end) +
                                "; a pop starts and ends at the resting scale 1");
        }
    }
}

void ConfigRules::CheckGameSettings(const GameSettings& s, const std::string& file, CheckContext& context) {
    // One chain gives one problem, whichever link breaks. The steps are strict, so 0.25, 0.5, 0.9
    // passes and 0.5, 0.5, 0.9 does not; only the top level may be 1.
    if (!(s.dangerLevel > 0 && s.dangerLevel < s.midLevel && s.midLevel < s.glowLevel && s.glowLevel <= 1)) {
        context.Problem(file, "dangerLevel",
                        "the bar's levels " + Number(s.dangerLevel) + ", " + Number(s.midLevel) + ", " +
                            Number(s.glowLevel) +
                            " (dangerLevel, midLevel, glowLevel) must rise inside (0, 1]");
    }
    if (!(s.startEnergy > 0 && s.startEnergy <= 1)) {
        context.Problem(file, "startEnergy", Number(s.startEnergy) + " is not an energy in (0, 1]");
    }
    CheckPositive(s.energyGainPerCatch, "energyGainPerCatch", file, context);
    CheckPositive(s.energyLossPerDrop, "energyLossPerDrop", file, context);
    CheckPositive(s.energyGainPerCatchEasy, "energyGainPerCatchEasy", file, context);
    CheckPositive(s.energyLossPerDropEasy, "energyLossPerDropEasy", file, context);
    CheckPositive(s.lookAheadTime, "lookAheadTime", file, context);
    CheckPositive(s.lookAheadTimeEasy, "lookAheadTimeEasy", file, context);
    CheckPositive(s.touchMultiplier, "touchMultiplier", file, context);
    // The product is what all the speed steps take off together: with 4 steps, 0.2 gives 0.8 and
    // passes, while 0.25 gives exactly 1 and fails. 0 passes, for no shrinking at all.
    if (!(s.speedIncreasePerLoop >= 0 && s.speedIncreasePerLoop * SpeedSteps < 1)) {
        context.Problem(file, "speedIncreasePerLoop",
                        Number(s.speedIncreasePerLoop) +
                            " would shrink the look-ahead to nothing by speed step " +
                            std::to_string(SpeedSteps));
    }
    CheckPositive(s.startWidthMultiplier, "startWidthMultiplier", file, context);
    // 0 is allowed, unlike the starting width above, which must be positive.
    if (s.widthIncreasePerLoop < 0) {
        context.Problem(file, "widthIncreasePerLoop", "is negative");
    }
    CheckRange(s.velocityXRange, "velocityXRange", file, context);
    CheckRange(s.velocityYRange, "velocityYRange", file, context);
    CheckRange(s.velocityXRangeInFlip, "velocityXRangeInFlip", file, context);
    CheckRange(s.velocityYRangeInFlip, "velocityYRangeInFlip", file, context);
    CheckRange(s.angularRange, "angularRange", file, context);
}

void ConfigRules::CheckGameManager(const GameManager& manager, const std::string& file,
                                   CheckContext& context) {
    // Only the sign matters here: a multiplier below 1 passes, but 0 would bring the radius it
    // scales down to nothing.
    CheckPositive(manager.catchRadius, "catchRadius", file, context);
    CheckPositive(manager.easyCatchRadiusMultiplier, "easyCatchRadiusMultiplier", file, context);
    CheckPositive(manager.flipCatchRadius, "flipCatchRadius", file, context);
}

}  // namespace Mellop::Core
