#pragma once
// The tuning values of a round: energy bar levels and energy rules, look-ahead time, drag
// sensitivity, speed and width growth per round, and the launch of a bounced catchable.
// Energies are fractions of the bar; speeds are world units per second; spin is degrees per second;
// every range is (minimum, maximum).
//
// A scene component with a single instance; a later GameSettings takes the place of an earlier one.
// The values are authored in config/GameSettings.json and loaded into it when the scene is built.
#include "core/TrackDifficulty.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class GameSettings : public Platform::Component, public Platform::SingleInstance<GameSettings> {
public:
    float dangerLevel = 0.1f;
    float midLevel = 0.5f;
    float glowLevel = 0.87f;
    float startEnergy = 0.3f;
    float energyGainPerCatch = 0.02f;  // per scoring step on Normal, Hard and Comedy
    float energyLossPerDrop = 0.4f;
    float energyGainPerCatchEasy = 0.02f;
    float energyLossPerDropEasy = 0.1f;
    float lookAheadTime = 1.5f;  // seconds of song time from scheduling to the catch line
    float lookAheadTimeEasy = 1.5f;
    float touchMultiplier = 4.0f;
    float speedIncreasePerLoop = 0.05f;
    float startWidthMultiplier = 0.5f;
    float widthIncreasePerLoop = 0.25f;
    Platform::Vector2 velocityXRange{2.0f, 4.0f};  // magnitude; the sign is the bounce side
    Platform::Vector2 velocityYRange{10.0f, 20.0f};
    Platform::Vector2 velocityXRangeInFlip{-1.0f, 1.0f};
    Platform::Vector2 velocityYRangeInFlip{7.0f, 8.0f};
    Platform::Vector2 angularRange{1000.0f, 2000.0f};

    void Awake() override { RegisterInstance(this, /*keepFirst=*/false); }

    // The look-ahead time of the game manager's current difficulty, from the single instance.
    static float LookAheadTime();
    // lookAheadTimeEasy on Easy, lookAheadTime otherwise.
    float LookAheadTimeFor(TrackDifficulty difficulty) const;
    // Launch velocity of a bounced catchable; dir is +1 or -1. The flip ranges apply while the
    // catcher flips. x is drawn first, then y.
    Platform::Vector2 GetVelocity(float dir, bool inFlip) const;
    // Spin of a bounced catchable: a catchable bouncing to the right spins clockwise.
    float GetAngular(float dir) const;
};

}  // namespace Mellop::Core
