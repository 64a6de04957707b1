#include "app/GameplayEffects.h"

#include <string>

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

// Confetti in the art's palette, thrown up and drifting down.
Platform::Template Confetti(std::string name, int count, Platform::Color start, Platform::Color end) {
    Platform::ParticleSettings s;
    s.burstCount = count;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 2.5f;
    s.speedMax = 6.0f;
    s.direction = 90.0f;
    s.spread = 160.0f;
    s.gravity = {0.0f, -5.0f};
    s.sizeMin = 0.08f;
    s.sizeMax = 0.16f;
    s.spinMin = -360.0f;
    s.spinMax = 360.0f;
    s.startColor = start;
    s.endColor = end;
    return Platform::ParticleEmitter::MakeTemplate(std::move(name), s,
                                                   CatchableTemplates::ParticleSortingOrder);
}

}  // namespace

void GameplayEffects::AddTo(TemplateCatalogue& catalogue, SpriteSource& sprites) {
    catalogue.Add(CatchableTemplates::MakeDeadCatchable(sprites));
    catalogue.Add(CatchableTemplates::MakeDeadCoin(sprites));
    catalogue.Add(CatchableTemplates::MakeCoinSparkle());

    RisingText::Style points;
    points.fontSize = 0.4f;
    points.color = Platform::Color::FromBytes(255, 255, 255);
    points.rise = 0.5f;
    points.lifetime = 0.7f;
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

    catalogue.Add(Confetti(LevelUpConfetti, 40, Platform::Color::FromBytes(255, 190, 92),
                           Platform::Color::FromBytes(255, 120, 170, 0)));
    catalogue.Add(Confetti(PerfectConfetti, 60, Platform::Color::FromBytes(120, 200, 235),
                           Platform::Color::FromBytes(255, 255, 255, 0)));
    catalogue.Add(Confetti(PerfectSongConfetti, 90, Platform::Color::FromBytes(255, 214, 64),
                           Platform::Color::FromBytes(255, 120, 170, 0)));
}

}  // namespace Mellop::Core
