#pragma once
// The progression store as the game sees it when a tool or a test plays a song, difficulty or
// theme of its own choosing: every answer is the store's, except the selected song, the current
// song's selected difficulty and the selected theme, which are the chosen ones. Nothing chosen is
// written to the save.
//
// Every write goes to the store. When the player makes a choice of their own through it, the
// store takes it and the chosen one gives way: a song selected or bought, or a difficulty selected,
// ends the chosen song and difficulty; a theme selected ends the chosen theme. The chosen values
// are already gone while the store's events run, so their listeners see the player's choice.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/PlayerProgress.h"

namespace Mellop::Core {

class ChosenPlay : public PlayerProgress {
public:
    // The store it answers for; set when the store exists, before anyone asks.
    PlayerProgress* store = nullptr;
    std::string song;                           // empty: the store's
    std::optional<TrackDifficulty> difficulty;  // none: the store's
    std::optional<int> theme;                   // an index into the game data's themes; none: the store's

    // ProgressStore.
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

    // PlayerProgress: the reads are the store's.
    std::optional<DifficultyProgress> DifficultyProgressOf(std::string_view songName,
                                                           TrackDifficulty d) const override {
        return store->DifficultyProgressOf(songName, d);
    }
    bool SongUnlocked(std::string_view songName) const override { return store->SongUnlocked(songName); }
    bool DifficultyUnlocked(std::string_view songName, TrackDifficulty d) const override {
        return store->DifficultyUnlocked(songName, d);
    }
    std::optional<TrackDifficulty> SelectedDifficultyForSong(std::string_view songName) const override {
        return store->SelectedDifficultyForSong(songName);
    }
    bool ThemeUnlocked(std::string_view themeName) const override { return store->ThemeUnlocked(themeName); }
    int UnlockedSongCount() const override { return store->UnlockedSongCount(); }
    int UnlockedThemeCount() const override { return store->UnlockedThemeCount(); }
    float TouchMultiplier() const override { return store->TouchMultiplier(); }

    void SetVibrationEnabled(bool enabled) override { store->SetVibrationEnabled(enabled); }
    bool SetTouchMultiplier(float multiplier) override { return store->SetTouchMultiplier(multiplier); }
    bool SetLatencyCompensation(float seconds) override { return store->SetLatencyCompensation(seconds); }
    Purchase BuySong(const TrackData& track) override;
    Purchase BuyTheme(const GameTheme& gameTheme) override { return store->BuyTheme(gameTheme); }
    bool SetSelectedSong(std::string_view songName) override;
    bool SetSelectedDifficultyForSong(std::string_view songName, TrackDifficulty trackDifficulty) override;
    bool SetSelectedTheme(int themeIndex) override;
    bool SeenSongOffer() const override { return store->SeenSongOffer(); }
    void MarkSongOfferSeen() override { store->MarkSongOfferSeen(); }
    bool ReceivedEasterGift() const override { return store->ReceivedEasterGift(); }
    void MarkEasterGiftReceived() override { store->MarkEasterGiftReceived(); }
    std::string SelectedIcon() const override { return store->SelectedIcon(); }
    void SetSelectedIcon(std::string_view iconName) override { store->SetSelectedIcon(iconName); }
    bool Save() override { return store->Save(); }
    Platform::Event<>& OnProgressChanged() override { return store->OnProgressChanged(); }

private:
    // Runs a write of the player's song or difficulty choice (true: the store took it) with the
    // chosen song and difficulty set aside, and puts them back if the store refused it.
    bool SongChoice(const std::function<bool()>& write);
};

}  // namespace Mellop::Core
