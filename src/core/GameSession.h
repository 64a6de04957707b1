#pragma once
// The state of one round of play and its rules: score, energy, the round counter shown to the
// player, the perfect-round and perfect-song bookkeeping, and the two flip flags. Everything that
// scores, costs energy or asks whether the round is still perfect goes through it; catching and
// dropping are decided by the game manager and the catchables.
//
// Energy is a fraction of the bar, always in [0, 1]; a drop that takes it to 0 or below ends the
// round through GameManager::GameOver. The perfect flags are one per round of the song's Normal
// pitch list; a round index at or beyond their count uses the last flag.
#include <vector>

#include "core/ContentRef.h"
#include "core/EffectSpawner.h"
#include "core/Haptics.h"
#include "core/InputKind.h"
#include "core/MusicClock.h"
#include "core/PracticeRun.h"
#include "core/ProgressStore.h"
#include "core/RoundSounds.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class GameManager;
class GameSettings;

class GameSession : public Platform::Component, public Platform::SingleInstance<GameSession> {
public:
    GameSettings* gameSettings = nullptr;  // source of the start energy and the energy rules
    // Effects of the round counter and of perfect rounds (authored templates).
    TemplateRef levelUpParticle;
    TemplateRef levelUpText;
    TemplateRef perfectLevelUpText;
    TemplateRef perfectSongParticle;  // a perfect round while the whole song is still perfect
    TemplateRef perfectParticle;      // a perfect round after the song lost its perfect state

    float energy = 0.0f;
    int score = 0;
    int level = 0;  // 1 in the first round

    Platform::Event<> OnScoreChange;
    Platform::Event<> OnEnergyChange;
    Platform::Event<> OnLevelChange;
    Platform::Event<> OnDrop;

    bool GameActive = false;
    bool perfectSong = false;         // no note catchable dropped since the round started
    std::vector<bool> perfectRounds;  // one still-perfect flag per round
    int perfectRoundCount = 0;        // round starts since the last drop, see IncrementLevel
    bool completedSong = false;
    bool inFlip = false;  // written by the catcher
    // What the game in play (or the last one) is played with: the input that steered the catcher
    // longest; written by the playfield's controls.
    InputKind inputKind = InputKind::Touch;
    bool flipSequence = false;  // written by the drop patterns, read by DoNote

    // Wired when the scene is built, before Awake.
    GameManager* gameManager = nullptr;
    MusicClock* music = nullptr;
    ProgressStore* saveSystem = nullptr;
    RoundSounds* sounds = nullptr;
    Haptics* haptics = nullptr;
    EffectSpawner* effects = nullptr;
    // The practice run (none: every game counts): while it is active catches and drops are only
    // counted, a drop costs no energy, a coin pays nothing and no play is counted.
    PracticeRun* practice = nullptr;

    // Starts a round's state (and counts a play in the save).
    void InitSession();
    // The flag of the current round (false before the first InitSession).
    bool perfectRound() const;
    void InvalidatePerfectRound();
    // A catchable was caught at `pos` after `bounceCount` bounces.
    void Catch(Platform::Vector2 pos, int bounceCount);
    // Adds points and one energy gain, whatever the amount.
    void AddScore(int amount);
    // Pays the coins of a caught coin (no points, no energy: Catch scores it).
    void CatchCoin(int bounceCount);
    // A note catchable hit the floor.
    void Drop();
    // The last note of the main track in round `loop` was caught.
    void ShowPerfect(int loop);
    void IncrementLevel();

    void Awake() override { RegisterInstance(this); }

    // Where the round effects appear (world units) and how long they stay (seconds of game time).
    static constexpr Platform::Vector3 LevelParticlePosition{0.0f, 2.5f, 0.0f};
    static constexpr Platform::Vector3 LevelTextPosition{0.0f, 1.75f, 0.0f};
    static constexpr float LevelParticleLifetime = 5.0f;
    static constexpr float TextLifetime = 2.0f;
    static constexpr float PerfectParticleLifetime = 1.0f;
    static constexpr float TextTilt = 20.0f;  // texts lean up to this many degrees either way
    // A drop boos when the perfect round is more than this far played, or the perfect song this far.
    static constexpr float BooRoundProgress = 0.1f;
    static constexpr float BooSongProgress = 0.5f;

    // The energy a drop costs under the rules of the difficulty in force.
    float EnergyLoss() const;

    bool practising() const { return practice != nullptr && practice->active; }

private:
    std::size_t FlagIndex(int loop) const;
    float EnergyGain() const;
    // The bounce multiplier of a catch after bounceCount (> 0) bounces; the last entry repeats.
    static int BounceMultiplier(int bounceCount);
};

}  // namespace Mellop::Core
