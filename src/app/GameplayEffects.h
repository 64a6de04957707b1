#pragma once
// The short-lived effects of the gameplay scene, registered in its template catalogue under the
// names the content's records use (config/TemplateManager.json, config/GameSession.json): the dead
// bodies left on the floor, the sparkle of a caught coin, the points of a catch, the bounce
// multipliers and the bursts of a new round and of a perfect one. The bursts are the registry's
// particle presets (config/Particles.json); one the content lacks is not registered.
#include "content/TemplateCatalogue.h"
#include "core/ParticlePresets.h"

namespace Mellop::Core {

class ParticlePresets;
class SpriteSource;

class GameplayEffects {
public:
    // Points captions "Points1" to "Points<MaxPoints>": a catch scores 1, plus 5 or 10 for bounces
    // with the default bounce multipliers.
    static constexpr int MaxPoints = 11;

    static constexpr const char* LevelUpConfetti = ParticlePresets::LevelUpConfetti;
    static constexpr const char* PerfectConfetti = ParticlePresets::PerfectConfetti;
    static constexpr const char* PerfectSongConfetti = ParticlePresets::PerfectSongConfetti;

    // `sprites` must outlive the catalogue's templates; the bursts take their authored settings from
    // `particles` (a preset missing there: no such burst).
    static void AddTo(TemplateCatalogue& catalogue, SpriteSource& sprites, const ParticlePresets& particles);
};

}  // namespace Mellop::Core
