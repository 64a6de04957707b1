#pragma once
// The authored record of what moves to the music beside the catcher and the dividers
// (config/Decorations.json): the bob of the catcher's face, the spin of the coins, and each
// theme's scenery pieces with the behaviour that moves each of them.
//
// Each behaviour's settings carry the authored fields of its component under the component's own
// names and defaults, and add that component, wired, to an object. A piece moves by at most one
// behaviour: they would fight over its transform (the content check holds the record to it).
//
// Units: world units for positions and travel, degrees for angles, degrees per second for spins.
#include <optional>
#include <string>
#include <vector>

#include "core/ContentRef.h"
#include "platform/AnimationCurve.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {
class GameObject;
}

namespace Mellop::Core {

class CoinSpin;
class Dancer;
class FaceDancer;
class MusicBeatT;
class MusicRounds;
class PulseDancer;

// Sways, tilts and grows once per two-beat interval (Dancer).
struct DancerSettings {
    Platform::Vector2 danceMoveAmount;
    float danceRotationAmount = 0.0f;
    float danceScaleAmount = 1.0f;
    int dir = 1;

    Dancer& AddTo(Platform::GameObject& object, const MusicBeatT& beat) const;
};

// Pulses to 1.2 times its size once per two-beat interval, from round startOnLoop of the first game
// with a song (PulseDancer).
struct PulseDancerSettings {
    int startOnLoop = 1;

    PulseDancer& AddTo(Platform::GameObject& object, const MusicBeatT& beat, const MusicRounds& music) const;
};

// Bobs on every beat, about where the object stands when it is added (FaceDancer).
struct FaceDancerSettings {
    Platform::Vector2 danceAmount{0.17f, -0.17f};
    Platform::AnimationCurve danceCurve;

    FaceDancer& AddTo(Platform::GameObject& object, const MusicBeatT& beat) const;
};

// Turns at a constant rate, about the upright axis at maxRotationSpeed (CoinSpin).
struct CoinSpinSettings {
    Platform::Vector3 rotationSpeed;
    float maxRotationSpeed = 1.0f;

    CoinSpin& AddTo(Platform::GameObject& object) const;
};

// One picture of a theme's scenery, over the theme's background and under everything that plays.
struct DecorationPiece {
    // Drawn over the backdrop (-10) and under the catcher's shadow (2).
    static constexpr int DefaultSortingOrder = -5;

    std::string name;
    SpriteRef sprite;
    Platform::Vector2 position;  // of the sprite's pivot, in the world
    Platform::Vector2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    int sortingOrder = DefaultSortingOrder;
    std::optional<DancerSettings> dancer;
    std::optional<PulseDancerSettings> pulseDancer;
    std::optional<FaceDancerSettings> faceDancer;
    std::optional<CoinSpinSettings> coinSpin;

    // How many behaviours it names (at most one is shown to move it).
    int Behaviours() const;
};

// The pieces shown while a theme is in force.
struct ThemeDecorations {
    std::string theme;  // the theme's asset name
    std::vector<DecorationPiece> pieces;
};

struct Decorations {
    std::string assetName;
    // None: the face keeps still; the coins do not turn.
    std::optional<FaceDancerSettings> catcherFace;
    std::optional<CoinSpinSettings> coinSpin;
    std::vector<ThemeDecorations> themes;

    // The pieces of a theme; nullptr when the record names none for it.
    const ThemeDecorations* ForTheme(const std::string& theme) const;
};

}  // namespace Mellop::Core
