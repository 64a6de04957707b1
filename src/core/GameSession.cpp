/*
 * Keeps the score, energy and perfect flags of a running game and raises an event when a shown
 * value changes. InitSession must run first, with the music clock's track set, because it sizes
 * the flag list from that track. Catches and perfect-round bonuses both pass through AddScore, so
 * each also refills energy. Drop clears the flags and the streak that ShowPerfect and
 * IncrementLevel later read.
 */
#include "core/GameSession.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "platform/Errors.h"
#include "platform/Random.h"

namespace Mellop::Core {

void GameSession::InitSession() {
    completedSong = false;
    perfectRoundCount = 0;
    GameActive = true;
    level = 1;
    energy = gameSettings->startEnergy;
    score = 0;
    OnScoreChange.Raise();
    OnEnergyChange.Raise();
    OnLevelChange.Raise();
    perfectSong = true;
    const TrackData* track = music->track();
    // At least one flag, so that a song without a pitch list still has a round to be perfect in.
    const std::size_t rounds = track != nullptr ? track->pitchList.size() : 0;
    perfectRounds.assign(std::max<std::size_t>(rounds, 1), true);
    if (!practising()) {
        saveSystem->AddPlay();
    }
}

std::size_t GameSession::FlagIndex(int loop) const {
    // Wraps around on an empty list, so callers check for that first. With 4 flags, loop 7 gives
    // index 3 and a negative loop gives 0.
    const std::size_t last = perfectRounds.size() - 1;
    return loop < 0 ? 0 : std::min(static_cast<std::size_t>(loop), last);
}

bool GameSession::perfectRound() const {
    return !perfectRounds.empty() && perfectRounds[FlagIndex(music->Loop())];
}

void GameSession::InvalidatePerfectRound() {
    if (!perfectRounds.empty()) {
        perfectRounds[FlagIndex(music->Loop())] = false;
    }
}

float GameSession::EnergyGain() const {
    switch (GameManager::currentDifficulty) {
        case TrackDifficulty::Easy:
            return gameSettings->energyGainPerCatchEasy;
        case TrackDifficulty::Normal:
        case TrackDifficulty::Hard:
        case TrackDifficulty::Comedy:
            return gameSettings->energyGainPerCatch;
    }
    throw Platform::ArgumentOutOfRangeError("difficulty",
                                            static_cast<long long>(GameManager::currentDifficulty));
}

float GameSession::EnergyLoss() const {
    switch (GameManager::currentDifficulty) {
        case TrackDifficulty::Easy:
            return gameSettings->energyLossPerDropEasy;
        case TrackDifficulty::Normal:
        case TrackDifficulty::Hard:
        case TrackDifficulty::Comedy:
            return gameSettings->energyLossPerDrop;
    }
    throw Platform::ArgumentOutOfRangeError("difficulty",
                                            static_cast<long long>(GameManager::currentDifficulty));
}

int GameSession::BounceMultiplier(int bounceCount) {
    const std::vector<int>& multipliers = MasterManager::GameData().bounceMultipliers;
    // With 3 entries, 5 bounces are cut to 3 and read index 2. A count of 0 would give index -1,
    // which is why both callers test for a positive count.
    const int b = std::min(bounceCount, static_cast<int>(multipliers.size()));
    return Platform::At(multipliers, b - 1, "GameData.bounceMultipliers");
}

void GameSession::AddScore(int amount) {
    score += amount;
    // The clamp discards any surplus: 0.99 plus a gain of 0.02 stays at 1.
    energy = std::clamp(energy + EnergyGain(), 0.0f, 1.0f);
    OnScoreChange.Raise();
    OnEnergyChange.Raise();
}

void GameSession::Catch(Platform::Vector2 pos, int bounceCount) {
    if (saveSystem->VibrationEnabled()) {
        haptics->PlayEmphasis(1.0f, 0.0f);
    }
    int amount = 1;
    if (bounceCount > 0) {
        // The multiplier comes on top of the base point, so a multiplier of 2 scores 3.
        amount += amount * BounceMultiplier(bounceCount);
    }
    if (practising()) {
        ++practice->catches;
    }
    AddScore(amount);
    MasterManager::TemplateManager().ShowPoints(amount, pos, *effects);
}

void GameSession::CatchCoin(int bounceCount) {
    if (practising()) {
        return;  // Catch counted it; practice pays nothing
    }
    const int coins = bounceCount > 0 ? BounceMultiplier(bounceCount) + 1 : 1;
    gameManager->playerInventory->IncrementCoins(coins);
}

void GameSession::Drop() {
    OnDrop.Raise();
    // Tested before the flags are cleared below; afterwards both conditions would be false and no
    // drop could boo. Later drops in a spoiled round stay quiet unless the song is still perfect.
    if ((perfectRound() && music->loopProgress() > BooRoundProgress) ||
        (perfectSong && music->songProgress() > BooSongProgress)) {
        sounds->PlayBoo();
    }
    perfectSong = false;
    InvalidatePerfectRound();
    perfectRoundCount = 0;
    if (practising()) {
        ++practice->drops;
        OnEnergyChange.Raise();
        return;
    }
    energy -= EnergyLoss();
    // Tested on the raw value, so energy may still be negative while GameOver runs: 0.3 less 0.4
    // is -0.1. The clamp then brings it to 0 before listeners read it.
    if (energy <= 0.0f) {
        gameManager->GameOver();
    }
    energy = std::clamp(energy, 0.0f, 1.0f);
    OnEnergyChange.Raise();
}

void GameSession::IncrementLevel() {
    level += 1;
    OnLevelChange.Raise();
    effects->Spawn(levelUpParticle, LevelParticlePosition, 0.0f, LevelParticleLifetime);
    effects->Spawn(levelUpText, LevelTextPosition, Platform::Random::Range(-TextTilt, TextTilt),
                   TextLifetime);
    // Reads the flag of the round the clock reports at this moment, so the result depends on when
    // the call comes relative to the loop change.
    if (perfectRound()) {
        perfectRoundCount += 1;
    }
}

void GameSession::ShowPerfect(int loop) {
    if (perfectRounds.empty() || !perfectRounds[FlagIndex(loop)]) {
        return;
    }
    effects->Spawn(perfectLevelUpText, LevelTextPosition, Platform::Random::Range(-TextTilt, TextTilt),
                   TextLifetime);
    effects->Spawn(perfectSong ? perfectSongParticle : perfectParticle, LevelParticlePosition, 0.0f,
                   PerfectParticleLifetime);
    const std::vector<int>& bonuses = MasterManager::GameData().perfectBonus;
    // The streak picks the bonus and the last entry repeats: with 3 bonuses, a streak of 0 takes
    // the first and 5 takes index 2.
    const int index = std::min(perfectRoundCount, static_cast<int>(bonuses.size()) - 1);
    AddScore(Platform::At(bonuses, index, "GameData.perfectBonus"));
}

}  // namespace Mellop::Core
