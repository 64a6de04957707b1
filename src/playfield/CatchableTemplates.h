#pragma once
// The spawn templates of the catchables and what they leave behind: the pooled catchable itself,
// the squashed body and the flat coin left on the floor, and the three small particle effects
// (the splash of a landing, the spark of a dink off a flip, the sparkle of a caught coin), whose
// settings the content authors (config/Particles.json). The scene code registers the dead bodies
// and the coin sparkle under the template manager's names.
//
// Art paths are relative to the content root (100 SVG units to the world unit, pivot on the SVG
// origin). Sorting orders: dead bodies lie under everything that moves; the catchables draw over
// the backdrop and the dividers, the particles over the catchables.
#include "core/ContentRef.h"
#include "platform/Template.h"
#include "playfield/Catchable.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Core {

class Achievements;
class ClipSource;
class EffectSpawner;
class GameArea;
class GameManager;
class GameSession;
class GameSettings;
class MusicClock;
class ParticlePresets;
class RoundSounds;
class SpriteSource;

// What every catchable plays in and reports to.
struct CatchableWiring {
    GameManager* gameManager = nullptr;
    GameSession* gameSession = nullptr;
    GameSettings* gameSettings = nullptr;
    MusicClock* music = nullptr;
    const GameArea* gameArea = nullptr;
    EffectSpawner* effects = nullptr;
    RoundSounds* sounds = nullptr;
    SpriteSource* sprites = nullptr;
    ClipSource* clips = nullptr;           // none: no splat sound
    Achievements* achievements = nullptr;  // none: no achievements
    Platform::Template winPhrase;          // none: no phrase
    Platform::Template losePhrase;
    // The splash of a landing and the spark of a dink (none, or a burst it lacks: not shown).
    const ParticlePresets* particles = nullptr;
};

// The art every theme shares.
struct CatchableArt {
    SpriteRef defaultFace = "art/catchable/face-default.svg";
    SpriteRef starFace = "art/catchable/face-star.svg";
    SpriteRef coin = "art/catchable/coin.svg";
    SpriteRef deadCoin = "art/catchable/coin-flat.svg";
};

class CatchableTemplates {
public:
    // World units. At most 0.2, so that the flight's floor test fires at the end of the curve; a
    // little under it, so that it fires despite the rounding of the curve's last point. The body
    // art is about 0.46 across.
    static constexpr float ColliderRadius = 0.19f;

    static constexpr int DeadSortingOrder = 4;
    static constexpr int BodySortingOrder = 20;
    static constexpr int FaceSortingOrder = 21;
    static constexpr int ParticleSortingOrder = 30;

    // A catchable on the "Catchable" layer: a static body with a trigger circle, the body look (a
    // body sprite with its face) and the coin look. The playfield physics must be applied first.
    static ComponentTemplate<Catchable> MakeCatchable(const CatchableWiring& wiring,
                                                      const CatchableArt& art = {});
    // The squashed body left by a landing body (the theme's squashed sprite).
    static Platform::Template MakeDeadCatchable(SpriteSource& sprites);
    // The flat coin left by a landing coin.
    static Platform::Template MakeDeadCoin(SpriteSource& sprites, const CatchableArt& art = {});
    // The bursts of the content's presets; an empty template (nothing shown) when `particles` is
    // none or lacks the burst.
    static Platform::Template MakeFloorSplash(const ParticlePresets* particles);
    static Platform::Template MakeDinkSpark(const ParticlePresets* particles);
    static Platform::Template MakeCoinSparkle(const ParticlePresets* particles);
};

}  // namespace Mellop::Core
