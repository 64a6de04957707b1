#pragma once
// Progress kept in memory only, for as long as the game runs: the progression store until the save
// file is wired in. It is ready on its first frame, plays the first song of the game data at its
// Normal rounds, and keeps coins and plays without writing them anywhere.
#include <string>

#include "core/CoinInventory.h"
#include "core/ProgressStore.h"
#include "platform/Component.h"

namespace Mellop::Core {

class UnsavedProgress : public Platform::Component, public ProgressStore, public CoinInventory {
public:
    int coins = 0;
    int plays = 0;

    bool initiated() const override { return initiated_; }
    std::optional<TrackDifficulty> CurrentSongSelectedDifficulty() const override { return std::nullopt; }
    int SelectedTheme() const override { return 0; }
    bool VibrationEnabled() const override { return true; }
    float LatencyCompensation() const override { return 0.0f; }
    std::string SelectedSong() const override { return {}; }
    void AddPlay() override { ++plays; }
    Platform::Event<>& OnSongDataUpdated() override { return songDataUpdated_; }

    int Coins() const override { return coins; }
    void IncrementCoins(int amount) override { coins += amount; }

    void Start() override { initiated_ = true; }

private:
    bool initiated_ = false;
    Platform::Event<> songDataUpdated_;
};

}  // namespace Mellop::Core
