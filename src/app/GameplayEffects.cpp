#include "app/GameplayEffects.h"

#include <string>

#include "core/ParticlePresets.h"
#include "hud/RisingText.h"
#include "platform/ParticleEmitter.h"
#include "playfield/CatchableTemplates.h"

namespace Mellop::Core {
namespace {

// prefix + n. (Written out: GCC 12 misreads "literal" + std::to_string(n) as an overlapping copy.)
std::string Numbered(const char* prefix, int n) {
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

// Registers a burst of the content's presets over the catchables; the content check reports one
// it lacks, and nothing is registered for it.
void AddBurst(TemplateCatalogue& catalogue, const ParticlePresets& particles, const char* name) {
    if (const Platform::ParticleSettings* settings = particles.Find(name)) {
        catalogue.Add(Platform::ParticleEmitter::MakeTemplate(name, *settings,
                                                              CatchableTemplates::ParticleSortingOrder));
    }
}

}  // namespace

void GameplayEffects::AddTo(TemplateCatalogue& catalogue, SpriteSource& sprites,
                            const ParticlePresets& particles) {
    catalogue.Add(CatchableTemplates::MakeDeadCatchable(sprites));
    catalogue.Add(CatchableTemplates::MakeDeadCoin(sprites));
    if (Platform::Template sparkle = CatchableTemplates::MakeCoinSparkle(&particles)) {
        catalogue.Add(std::move(sparkle));
    }

    // The points of a catch: cream-gold words with the plum outline, drawn under the catchables so
    // that they never hide the next one falling into the bowl, rising only a little over it.
    RisingText::Style points;
    points.fontSize = 0.4f;
    points.color = Platform::Color::FromBytes(255, 236, 150);
    points.rise = 0.35f;
    points.lifetime = 0.7f;
    points.fadeTime = 0.15f;
    points.sortingOrder = CatchableTemplates::BodySortingOrder - 2;
    for (int n = 1; n <= MaxPoints; ++n) {
        catalogue.Add(RisingText::MakeTemplate(Numbered("Points", n), Numbered("+", n), points));
    }

    RisingText::Style multiplier;
    multiplier.fontSize = 0.5f;
    multiplier.color = Platform::Color::FromBytes(255, 214, 64);
    multiplier.rise = 0.8f;
    multiplier.lifetime = 1.2f;
    multiplier.fadeTime = 0.4f;
    for (int x = 2; x <= 5; ++x) {
        catalogue.Add(RisingText::MakeTemplate(Numbered("MultiplierX", x), Numbered("x", x), multiplier));
    }

    AddBurst(catalogue, particles, LevelUpConfetti);
    AddBurst(catalogue, particles, PerfectConfetti);
    AddBurst(catalogue, particles, PerfectSongConfetti);
}

}  // namespace Mellop::Core
