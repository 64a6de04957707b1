#pragma once
// The spawn templates of the catcher, the catchables and the score effects, by template name.
#include <string>
#include <vector>

#include "core/ContentRef.h"
#include "core/EffectSpawner.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

struct TemplateManager {
    std::string assetName;
    TemplateRef catcher;            // spawned once by the scene builder
    TemplateRef catchable;          // copied into the pool
    TemplateRef deadCatchable;      // squashed catchable left on the floor
    TemplateRef deadCoin;           // coin left on the floor
    TemplateRef catchCoinParticle;  // where a coin is caught, removed after 2 s
    // Shown when a bounced catchable is caught.
    TemplateRef multiplierParticleX2;
    TemplateRef multiplierParticleX3;
    TemplateRef multiplierParticleX4;
    TemplateRef multiplierParticleX5;
    // Entry n - 1 shows a catch worth n points.
    std::vector<TemplateRef> pointParticles;

    // Seconds a point effect stays (game time).
    static constexpr float PointEffectLifetime = 5.0f;

    // 1 bounce gives the x2 effect, 2 the x3, 3 the x4, any other count the x5.
    const TemplateRef& GetBounceMultiplier(int bounceCount) const;
    // Shows the point effect of a catch worth `amount` at (x, y, 0); amounts outside
    // 1..pointParticles.size() show nothing.
    void ShowPoints(int amount, Platform::Vector2 position, EffectSpawner& spawner) const;
};

}  // namespace Mellop::Core
