#pragma once
// The progression store: the one live owner of the player's progress during a run.
//
// At start it loads the save file, or builds a new save with randomised starting content, writes
// it, settles the drag sensitivity and becomes `initiated`; every other part reads and changes
// the record `saveData` through it and calls Save() at its own points (this store saves on its
// own only at start). It applies the progression rules: which flags a completion or a perfect run
// sets, which difficulty that opens, and where a best score goes; and, for the pages
// (PlayerProgress), the rules of buying and choosing: a price paid in coins, only what is owned or
// open can be chosen, and the latency compensation kept within +-LatencyBound, on load as on
// every change.
//
// A save file that exists but cannot be decoded is set aside beside the save (see
// SaveManager::SetAside) and a new save is built in its place, so the unreadable file is kept for
// repair rather than overwritten; if it cannot be moved, the store does not write over it. A save
// that the system refuses to open or read (no permission, an I/O error) may well be whole: it is
// left where it is, the reason is logged, and the run plays on a new save that is never written,
// with saveProblem() saying so for the screens. A save that fails to be written (a full disk, a
// read-only folder) is logged once per reason, and once when saving works again; saveProblem()
// says so meanwhile, and the record stays in memory for the next save.
//
// Reads the songs and themes of the registry (MasterManager::GameData) and, at start, the single
// GameSettings. Programming errors fail loudly: a difficulty outside the four throws
// Platform::ArgumentOutOfRangeError, and building a new save with fewer than three songs or no
// theme that can be first throws Platform::IndexOutOfRangeError.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoinInventory.h"
#include "core/GameTheme.h"
#include "core/MusicClock.h"
#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "persistence/PlayerSaveData.h"
#include "persistence/SaveProblem.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/SingleInstance.h"

namespace Mellop::Core {

class GameSettings;
struct GameData;

class SaveSystem : public Platform::Component,
                   public PlayerProgress,
                   public Platform::SingleInstance<SaveSystem> {
public:
    // The live record; replaced only by the start, GetNewSaveFile and ClearData.
    Save::PlayerSaveData saveData;

    // Wired when the scene is built. `music` gives the current song (none: no current song);
    // `settings` is the game settings to settle the drag sensitivity with (none: the single
    // instance); `localTime` is the device's local time, used to name a set-aside save (none:
    // the names fall back to a running number); `inventory` is the coin balance that purchases
    // pay through (a purchase without one throws std::logic_error); `replacer` writes the file
    // (none: the platform's own; tests fail it as a full disk would); `reader` reads it at start
    // (none: the platform's own; tests fail it as a refused permission would).
    MusicClock* music = nullptr;
    GameSettings* settings = nullptr;
    std::function<std::tm()> localTime;
    CoinInventory* inventory = nullptr;
    const Platform::FileReplacer* replacer = nullptr;
    const Platform::FileReader* reader = nullptr;

    // The theme every new save owns besides the drawn first theme.
    static constexpr std::string_view starterTheme = "Catchable20";
    // A new save starts with one of the first this-many songs.
    static constexpr int firstSongChoices = 3;

    // Clears the single instance and `initiated`; run once when the app starts.
    static void Init();

    // The first entry of that asset name (exact); nullptr when there is none.
    Save::SongSaveData* GetSongData(std::string_view songName);
    const Save::SongSaveData* GetSongData(std::string_view songName) const;
    // The entry of the current song; nullptr when there is none.
    Save::SongSaveData* GetSongData();
    const Save::SongSaveData* GetSongData() const;

    // The current song's best at its own selected difficulty; 0 without an entry or a store.
    static int GetCurrentTrackHighScore();
    // Stores highScore as the current song's best for `difficulty`, whatever was there.
    static void SetCurrentTrackHighScore(TrackDifficulty difficulty, int highScore);

    void MarkSongCompleted(TrackDifficulty difficulty, const TrackData& track);
    void MarkSongPerfected(TrackDifficulty difficulty, const TrackData& track);
    // Sets the entry's selected difficulty and, when that changes it, fires OnSongDataUpdated, then
    // OnProgressChanged. No entry, or a difficulty the song has not opened: nothing happens (false).
    bool SetSelectedDifficultyForSong(std::string_view songName, TrackDifficulty trackDifficulty) override;

    bool ThemeUnlocked(std::string_view themeName) const override;
    bool ThemeUnlocked(const GameTheme& theme) const;
    // Appends the theme's asset name unless it is there already.
    void UnlockTheme(const GameTheme& gameTheme);
    // Every theme of the game is unlocked (true when there are none).
    bool GotAllThemes() const;
    // Every entry is owned (true when there are none).
    bool GotAllSongs() const;

    // Replaces saveData with a freshly built save of the registry's content (NewSave).
    void GetNewSaveFile();
    // A fresh save for this content: one entry per song in content order, one of the first three
    // songs drawn, owned and selected, a first theme drawn from a shuffle of those that can be
    // first, selected and unlocked, and the starter theme unlocked besides. Draws from the shared
    // generator; see the class comment for its errors.
    static Save::PlayerSaveData NewSave(const GameData& gameData);
    void PopulateNewSave();
    // Writes saveData; false when the file could not be written (logged once for each new reason),
    // and false without a word all run long when the save could not be read at start.
    bool Save() override;
    // A reset for tooling: a new save, written, then read back.
    void ClearData();

    // ProgressStore.
    bool initiated() const override { return initiated_; }
    std::optional<TrackDifficulty> CurrentSongSelectedDifficulty() const override;
    int SelectedTheme() const override { return saveData.selectedTheme; }
    bool VibrationEnabled() const override { return saveData.vibrationEnabled; }
    float LatencyCompensation() const override { return saveData.latencyCompensation; }
    std::string SelectedSong() const override { return saveData.selectedSong.value_or(""); }
    void AddPlay() override { ++saveData.plays; }
    // Fired when a song's selected difficulty changes.
    Platform::Event<>& OnSongDataUpdated() override { return onSongDataUpdated_; }

    // PlayerProgress (see there for the rules).
    std::optional<DifficultyProgress> DifficultyProgressOf(std::string_view songName,
                                                           TrackDifficulty difficulty) const override;
    bool SongUnlocked(std::string_view songName) const override;
    bool DifficultyUnlocked(std::string_view songName, TrackDifficulty difficulty) const override;
    std::optional<TrackDifficulty> SelectedDifficultyForSong(std::string_view songName) const override;
    int UnlockedSongCount() const override;
    int UnlockedThemeCount() const override;
    float TouchMultiplier() const override { return saveData.touchMultiplier; }
    void SetVibrationEnabled(bool enabled) override;
    bool SetTouchMultiplier(float multiplier) override;
    bool SetLatencyCompensation(float seconds) override;
    Purchase BuySong(const TrackData& track) override;
    Purchase BuyTheme(const GameTheme& theme) override;
    bool SetSelectedSong(std::string_view songName) override;
    bool SetSelectedTheme(int themeIndex) override;
    bool SeenSongOffer() const override { return saveData.seenSongOffer; }
    void MarkSongOfferSeen() override;
    bool ReceivedEasterGift() const override { return saveData.receivedEasterGift; }
    void MarkEasterGiftReceived() override;
    std::string SelectedIcon() const override { return saveData.selectedIcon.value_or(""); }
    void SetSelectedIcon(std::string_view iconName) override;
    Platform::Event<>& OnProgressChanged() override { return onProgressChanged_; }

    // What the player should be told about the save, in words for the screen (a term of the
    // translation tables); empty when all is well. A save that could not be read at start, or was
    // set aside, is told at start (the notice says it once); while saves fail to reach the disk
    // (a full disk, a read-only folder, a data folder that cannot be made) that is told for as
    // long as it lasts, and goes when a save works again.
    const std::string& saveProblem() const { return Problem().term; }
    // The same with the file it names and whether it stands; see SaveProblem.
    const SaveProblem& Problem() const { return writeFailure_.empty() ? startProblem_ : failingProblem_; }
    static constexpr std::string_view unreadableSaveProblem =
        "Your saved progress could not be read. You can play, but this game will not be saved.";
    static constexpr std::string_view setAsideSaveProblem =
        "Your saved progress could not be read, so a new game has begun. The old file is kept "
        "beside the save as #FILE#.";
    static constexpr std::string_view failingSaveProblem =
        "Your progress cannot be saved right now. Free some space on the device or check the "
        "game's folder; the game keeps trying.";

    // The start sequence, in one step.
    void Start() override;

private:
    static inline bool initiated_ = false;
    Platform::Event<> onSongDataUpdated_;
    Platform::Event<> onProgressChanged_;
    // An unreadable save is still where the next save would go: do not write over it.
    bool unreadableInTheWay_ = false;
    // The save could not be read at all, so it may hold the player's progress: never written.
    bool keepOffTheFile_ = false;
    // What was told at start (an unreadable or set-aside save).
    SaveProblem startProblem_;
    // While saves fail: the reason of the last failure (logged once per reason), and what the
    // player is told meanwhile.
    std::string writeFailure_;
    SaveProblem failingProblem_{std::string(failingSaveProblem), "", true};

    // Sets the unreadable save aside; the name it was given, none when it could not be moved (the
    // reason in `error`) or is no longer there (`error` empty).
    std::optional<std::string> SetAsideUnreadable(std::string& error);
    // Tells the player, once, where the unreadable save went.
    void TellSetAside(const std::string& aside);
    // Logs a failed write once per reason, and says so to the player until a write works.
    void NoteWrite(bool written, const std::string& error);
    // Takes a record read from the file as the live one, mended as SaveRepairs says.
    void TakeLoaded(Save::PlayerSaveData loaded);
    void SettleTouchMultiplier();
    // The wired coin inventory; throws std::logic_error without one.
    CoinInventory& Inventory() const;
    // Why the price cannot be paid: NotForSale (logged, naming `what`) for a negative price,
    // TooFewCoins for a balance below it; none when it can.
    std::optional<Purchase> CannotPay(int price, const std::string& what) const;
};

}  // namespace Mellop::Core
