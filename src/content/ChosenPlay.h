#pragma once
// The progression store as the round rules and the music see it when a tool or a test plays a
// song, difficulty or theme of its own choosing: every answer is the store's, except the selected
// song, its selected difficulty and the selected theme, which are the chosen ones. Nothing chosen
// is written to the save.
#include <optional>
#include <string>

#include "core/ProgressStore.h"

namespace Mellop::Core {

class ChosenPlay : public ProgressStore {
public:
    // The store it answers for; set when the store exists, before anyone asks.
    ProgressStore* store = nullptr;
    std::string song;                           // empty: the store's
    std::optional<TrackDifficulty> difficulty;  // none: the store's
    std::optional<int> theme;                   // an index into the game data's themes; none: the store's

    bool initiated() const override { return store != nullptr && store->initiated(); }
    std::optional<TrackDifficulty> CurrentSongSelectedDifficulty() const override {
        return difficulty ? difficulty : store->CurrentSongSelectedDifficulty();
    }
    int SelectedTheme() const override { return theme ? *theme : store->SelectedTheme(); }
    bool VibrationEnabled() const override { return store->VibrationEnabled(); }
    float LatencyCompensation() const override { return store->LatencyCompensation(); }
    std::string SelectedSong() const override { return song.empty() ? store->SelectedSong() : song; }
    void AddPlay() override { store->AddPlay(); }
    Platform::Event<>& OnSongDataUpdated() override { return store->OnSongDataUpdated(); }
};

}  // namespace Mellop::Core
