/*
 * Picks round tuning by difficulty and draws random launch values for bounced catchables. The
 * static LookAheadTime serves callers without a settings pointer and passes the current difficulty
 * on to LookAheadTimeFor.
 */
#include "core/GameSettings.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "platform/Random.h"

namespace Mellop::Core {

float GameSettings::LookAheadTime() {
    const GameSettings* settings = instance();
    if (settings == nullptr) {
        throw std::logic_error("GameSettings: no instance in the scene");
    }
    return settings->LookAheadTimeFor(GameManager::currentDifficulty);
}

float GameSettings::LookAheadTimeFor(TrackDifficulty difficulty) const {
    return difficulty == TrackDifficulty::Easy ? lookAheadTimeEasy : lookAheadTime;
}

Platform::Vector2 GameSettings::GetVelocity(float dir, bool inFlip) const {
    const Platform::Vector2 xRange = inFlip ? velocityXRangeInFlip : velocityXRange;
    const Platform::Vector2 yRange = inFlip ? velocityYRangeInFlip : velocityYRange;
    const float x = Platform::Random::Range(xRange.x, xRange.y);
    const float y = Platform::Random::Range(yRange.x, yRange.y);
    // The default flip range for x spans both signs, so during a flip `dir` does not fix the side.
    return {x * dir, y};
}

float GameSettings::GetAngular(float dir) const {
    // Positive angles turn counter-clockwise, hence the minus: dir +1 gives -1000 to -2000 by
    // default.
    return -Platform::Random::Range(angularRange.x, angularRange.y) * dir;
}

}  // namespace Mellop::Core
