/*
 * Picks the score effects of a catch: a multiplier template by bounce count, or a points template
 * spawned at once through the caller's spawner.
 */
#include "core/TemplateManager.h"

namespace Mellop::Core {

const TemplateRef& TemplateManager::GetBounceMultiplier(int bounceCount) const {
    switch (bounceCount) {
        case 1:
            return multiplierParticleX2;
        case 2:
            return multiplierParticleX3;
        case 3:
            return multiplierParticleX4;
        default:
            return multiplierParticleX5;
    }
}

void TemplateManager::ShowPoints(int amount, Platform::Vector2 position, EffectSpawner& spawner) const {
    // Checked before the cast, which would turn amount - 1 = -1 into a huge index. With 5 entries,
    // amount 5 uses index 4.
    if (amount < 1 || amount > static_cast<int>(pointParticles.size())) {
        return;
    }
    spawner.Spawn(pointParticles[static_cast<std::size_t>(amount - 1)], {position.x, position.y, 0.0f}, 0.0f,
                  PointEffectLifetime);
}

}  // namespace Mellop::Core
