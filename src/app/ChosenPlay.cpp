/*
 * Holds the writes that can end a chosen song, difficulty or theme. Each sets the choice aside,
 * asks the store, and restores the choice if the store refuses.
 */
#include "app/ChosenPlay.h"

#include <utility>

namespace Mellop::Core {

bool ChosenPlay::SongChoice(const std::function<bool()>& write) {
    std::string chosenSong = std::exchange(song, {});
    const std::optional<TrackDifficulty> chosenDifficulty = std::exchange(difficulty, std::nullopt);
    const bool taken = write();
    if (!taken) {
        song = std::move(chosenSong);
        difficulty = chosenDifficulty;
    }
    return taken;
}

Purchase ChosenPlay::BuySong(const TrackData& track) {
    Purchase purchase = Purchase::NotForSale;
    // A song bought becomes the saved selection.
    SongChoice([&] {
        // Any result but Bought counts as a refusal, so a failed purchase keeps the chosen song
        // and difficulty.
        purchase = store->BuySong(track);
        return purchase == Purchase::Bought;
    });
    return purchase;
}

bool ChosenPlay::SetSelectedSong(std::string_view songName) {
    return SongChoice([&] { return store->SetSelectedSong(songName); });
}

bool ChosenPlay::SetSelectedDifficultyForSong(std::string_view songName, TrackDifficulty trackDifficulty) {
    return SongChoice([&] { return store->SetSelectedDifficultyForSong(songName, trackDifficulty); });
}

bool ChosenPlay::SetSelectedTheme(int themeIndex) {
    // With theme 2 chosen, a refused request for 5 puts 2 back; an accepted one leaves theme
    // empty, so SelectedTheme answers from the store.
    const std::optional<int> chosenTheme = std::exchange(theme, std::nullopt);
    const bool taken = store->SetSelectedTheme(themeIndex);
    if (!taken) {
        theme = chosenTheme;
    }
    return taken;
}

}  // namespace Mellop::Core
