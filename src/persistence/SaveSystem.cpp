/*
 * Holds the player's record in memory as saveData, fills it at start from the file or from a new
 * save, and answers the game's questions and changes to it. Start turns the outcome of loading
 * into a record and into two flags, keepOffTheFile_ and unreadableInTheWay_, that decide what
 * later calls of Save may do to the file. Songs are found by asset name, and pointers to their
 * records point into saveData. The setters and purchases change memory only; those that raise
 * onProgressChanged_ do so after the change, and writing to disk takes a call of Save.
 */
#include "persistence/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/LatencyBound.h"
#include "core/MasterManager.h"
#include "core/TouchSensitivity.h"
#include "persistence/FirstSave.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRepairs.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {

using Platform::Log;
using Save::SongSaveData;

namespace {

// The record's flag for each difficulty of one kind of finish (completed, perfected).
struct FinishFlags {
    // Pointers to members, so that one switch in MarkFinished can write either set of flags;
    // entry.*flags.easy picks the field in a given record.
    bool SongSaveData::*easy;
    bool SongSaveData::*normal;
    bool SongSaveData::*hard;
    bool SongSaveData::*comedy;
};

// The Normal slot is hasCompleted, the same field that MarkSongCompleted sets after a finish on
// any difficulty.
constexpr FinishFlags completedFlags{&SongSaveData::hasCompletedEasy, &SongSaveData::hasCompleted,
                                     &SongSaveData::hasCompletedHard, &SongSaveData::hasCompletedComedy};
constexpr FinishFlags perfectedFlags{&SongSaveData::hasPerfectedEasy, &SongSaveData::hasPerfected,
                                     &SongSaveData::hasPerfectedHard, &SongSaveData::hasPerfectedComedy};

// Sets the finish flag of `difficulty`; a finish on Normal opens Hard and one on Hard opens Comedy,
// whether the song was completed or perfected.
void MarkFinished(SongSaveData& entry, TrackDifficulty difficulty, const FinishFlags& flags) {
    // There is no default branch: both callers check the range of the difficulty first, and
    // another value would change nothing.
    switch (difficulty) {
        case TrackDifficulty::Easy:
            entry.*flags.easy = true;
            break;
        case TrackDifficulty::Normal:
            entry.*flags.normal = true;
            entry.unlockedHard = true;
            break;
        case TrackDifficulty::Hard:
            entry.*flags.hard = true;
            entry.unlockedComedy = true;
            break;
        case TrackDifficulty::Comedy:
            entry.*flags.comedy = true;
            break;
    }
}

}  // namespace

// Gives up the registered instance, if there is one, so that the next SaveSystem to start can
// register itself.
void SaveSystem::Init() {
    if (SaveSystem* store = instance()) {
        store->UnregisterInstance();
    }
    initiated_ = false;
}

// Registration comes first: an instance that cannot register destroys its game object and returns
// before it touches the file or a record. After that each load outcome leaves a usable record in
// saveData, and initiated_ is set last, once the record is complete.
void SaveSystem::Start() {
    if (!RegisterInstance(this)) {
        scene().Destroy(gameObject());
        return;
    }
    const Platform::FileReader platformReader;
    // A wired reader takes the place of the platform's; platformReader is a named local so that it
    // outlives the call that refers to it.
    SaveFile::Loaded loaded =
        SaveFile::Load(SaveManager::GetFullPath(), reader != nullptr ? *reader : platformReader);
    switch (loaded.outcome) {
        case SaveFile::LoadOutcome::Loaded:
            if (loaded.ignoredBytes > 0) {
                // The save written just below leaves them out.
                Log::Info(SaveFile::IgnoredBytesMessage(SaveManager::GetFullPath(), loaded.ignoredBytes));
            }
            TakeLoaded(std::move(*loaded.data));
            break;
        case SaveFile::LoadOutcome::Missing:
            Log::Info("Save Doesn't exist");
            GetNewSaveFile();
            break;
        case SaveFile::LoadOutcome::Undecodable: {
            Log::Error(SaveFile::loadFailedMessage);
            Log::Error(loaded.error);
            // Kept beside the save for repair; the player goes on with a new save, and is told.
            // Failing, it is tried again at each save, which says why.
            std::string error;
            if (const std::optional<std::string> aside = SetAsideUnreadable(error)) {
                TellSetAside(*aside);
            } else {
                // An empty error means the file was gone by the time of the rename, so nothing
                // blocks the way; only a failed rename makes Save try again.
                unreadableInTheWay_ = !error.empty();
            }
            GetNewSaveFile();
            break;
        }
        case SaveFile::LoadOutcome::Unreadable:
            Log::Error(SaveFile::loadFailedMessage);
            Log::Error(loaded.error + "; the file is left as it is and nothing of this run is saved");
            // The file may still hold a good save that could not be read this time, so it must not
            // be replaced. The flag has to be set before the Save below, which then returns at
            // once.
            keepOffTheFile_ = true;
            startProblem_ = {std::string(unreadableSaveProblem), "", false};
            GetNewSaveFile();
            break;
    }
    // Puts the repaired or newly built record on disk straight away. The sensitivity and song
    // names settled after it reach the file with a later save.
    Save();
    SettleTouchMultiplier();
    // The record is found by asset name and takes songName from the content, so a songName changed
    // since the save was made is brought up to date without losing progress.
    for (const TrackData& track : MasterManager::GameData().tracks) {
        if (SongSaveData* entry = GetSongData(track.assetName)) {
            entry->songName = track.songName;
        }
    }
    initiated_ = true;
}

// Has three results: the new path, none with a reason when the rename failed, and none with an
// empty error when there was no file. The error is cleared first because TrySetAside leaves it
// untouched in the last case. Without a wired localTime the zeroed time yields the suffix
// "19000100-000000", and the counter in TrySetAside keeps such names distinct.
std::optional<std::string> SaveSystem::SetAsideUnreadable(std::string& error) {
    const std::tm when = localTime ? localTime() : std::tm{};
    error.clear();
    return SaveManager::TrySetAside(when, SaveManager::DataPath(), error);
}

void SaveSystem::TellSetAside(const std::string& aside) {
    // Only the file name is kept, not the whole path, and the problem is told once instead of
    // standing.
    startProblem_ = {std::string(setAsideSaveProblem), std::filesystem::path(aside).filename().string(),
                     false};
}

// Repairs that need only the record and the content happen here, for both Start and ClearData. The
// touch sensitivity is settled separately because it needs the GameSettings too.
void SaveSystem::TakeLoaded(Save::PlayerSaveData loaded) {
    saveData = std::move(loaded);
    SaveRepairs::BoundLatency(saveData);
    SaveRepairs::AddMissingSongs(saveData, MasterManager::GameData());
}

void SaveSystem::SettleTouchMultiplier() {
    // Wired settings win over the registered instance. With neither, the record keeps its value,
    // even a negative one that means "not yet set".
    GameSettings* s = settings != nullptr ? settings : GameSettings::instance();
    if (s != nullptr) {
        SaveRepairs::SettleTouchMultiplier(saveData, *s);
    }
}

// A linear search that returns the first match, or null for an unknown song or a record without a
// song list. The pointer leads into saveData, so it must not be kept across anything that replaces
// the record or its list, such as GetNewSaveFile or ClearData.
const SongSaveData* SaveSystem::GetSongData(std::string_view songName) const {
    if (!saveData.songSaveData) {
        return nullptr;
    }
    for (const SongSaveData& entry : *saveData.songSaveData) {
        if (entry.name == songName) {
            return &entry;
        }
    }
    return nullptr;
}

SongSaveData* SaveSystem::GetSongData(std::string_view songName) {
    // Casting const away is sound because this overload runs on a non-const object, so the entry
    // found is not const itself.
    return const_cast<SongSaveData*>(std::as_const(*this).GetSongData(songName));
}

// Null when no music is wired, when it has no track, or when the track has no record; the callers
// below turn that into none, 0 or no change.
const SongSaveData* SaveSystem::GetSongData() const {
    const TrackData* track = music != nullptr ? music->track() : nullptr;
    return track != nullptr ? GetSongData(track->assetName) : nullptr;
}

SongSaveData* SaveSystem::GetSongData() {
    return const_cast<SongSaveData*>(std::as_const(*this).GetSongData());
}

std::optional<TrackDifficulty> SaveSystem::CurrentSongSelectedDifficulty() const {
    const SongSaveData* entry = GetSongData();
    return entry != nullptr ? std::optional(entry->selected) : std::nullopt;
}

// The best score for the difficulty selected in the song's record, which need not be the one being
// played.
int SaveSystem::GetCurrentTrackHighScore() {
    SaveSystem* store = instance();
    const SongSaveData* entry = store != nullptr ? store->GetSongData() : nullptr;
    return entry != nullptr ? entry->GetDifficultyData(entry->selected).best : 0;
}

// Stores the score as given without comparing it with the old one: 900 over a best of 1200 leaves
// 900, so the caller decides whether it is a new best. It raises no event.
void SaveSystem::SetCurrentTrackHighScore(TrackDifficulty difficulty, int highScore) {
    Platform::RequireInRange(difficulty, trackDifficultyCount, "difficulty");
    SaveSystem* store = instance();
    SongSaveData* entry = store != nullptr ? store->GetSongData() : nullptr;
    if (entry == nullptr) {
        return;
    }
    switch (difficulty) {
        case TrackDifficulty::Easy:
            entry->bestEasy = highScore;
            break;
        case TrackDifficulty::Normal:
            entry->best = highScore;
            break;
        case TrackDifficulty::Hard:
            entry->bestHard = highScore;
            break;
        case TrackDifficulty::Comedy:
            entry->bestComedy = highScore;
            break;
    }
}

// A finish on Hard sets hasCompletedHard and unlockedComedy through MarkFinished, then
// hasCompleted. A song without a record is passed over silently.
void SaveSystem::MarkSongCompleted(TrackDifficulty difficulty, const TrackData& track) {
    Platform::RequireInRange(difficulty, trackDifficultyCount, "difficulty");
    SongSaveData* entry = GetSongData(track.assetName);
    if (entry == nullptr) {
        return;
    }
    MarkFinished(*entry, difficulty, completedFlags);
    // Completed at least once, on whatever difficulty.
    entry->hasCompleted = true;
    Log::Info("Mark complete " + track.assetName);
}

void SaveSystem::MarkSongPerfected(TrackDifficulty difficulty, const TrackData& track) {
    Platform::RequireInRange(difficulty, trackDifficultyCount, "difficulty");
    SongSaveData* entry = GetSongData(track.assetName);
    if (entry == nullptr) {
        return;
    }
    // Sets only the perfected flag and the unlock; the completed flags need a MarkSongCompleted of
    // their own.
    MarkFinished(*entry, difficulty, perfectedFlags);
}

bool SaveSystem::SetSelectedDifficultyForSong(std::string_view songName, TrackDifficulty trackDifficulty) {
    // A value outside the four would make the next save unreadable.
    Platform::RequireInRange(trackDifficulty, trackDifficultyCount, "trackDifficulty");
    SongSaveData* entry = GetSongData(songName);
    if (entry == nullptr || !entry->GetDifficultyData(trackDifficulty).unlocked) {
        return false;
    }
    // Choosing the difficulty already selected still counts as success, but raises nothing.
    if (entry->selected != trackDifficulty) {
        entry->selected = trackDifficulty;
        // Both events follow the assignment, so a listener that reads the record sees the new
        // selection.
        onSongDataUpdated_.Raise();
        onProgressChanged_.Raise();
    }
    return true;
}

// A record without a theme list counts as owning none.
bool SaveSystem::ThemeUnlocked(std::string_view themeName) const {
    const auto& list = saveData.unlockedThemeList;
    return list && std::find(list->begin(), list->end(), themeName) != list->end();
}

bool SaveSystem::ThemeUnlocked(const GameTheme& theme) const {
    return ThemeUnlocked(theme.assetName);
}

void SaveSystem::UnlockTheme(const GameTheme& gameTheme) {
    // Keeps each theme in the list once, which matters because UnlockedThemeCount returns the
    // plain length of the list.
    if (ThemeUnlocked(gameTheme)) {
        return;
    }
    if (!saveData.unlockedThemeList) {
        saveData.unlockedThemeList.emplace();
    }
    saveData.unlockedThemeList->push_back(gameTheme.assetName);
}

// Walks the themes of the content, not the record's list, so names in the record that the content
// does not know make no difference.
bool SaveSystem::GotAllThemes() const {
    for (const GameTheme& theme : MasterManager::GameData().themes) {
        if (!ThemeUnlocked(theme)) {
            return false;
        }
    }
    return true;
}

// Walks the records, not the content, so a song without a record does not count against the
// player. A missing or empty list gives true.
bool SaveSystem::GotAllSongs() const {
    if (!saveData.songSaveData) {
        return true;
    }
    return std::all_of(saveData.songSaveData->begin(), saveData.songSaveData->end(),
                       [](const SongSaveData& entry) { return entry.unlocked; });
}

// Replaces the whole record in memory; the file keeps its contents until Save runs.
void SaveSystem::GetNewSaveFile() {
    saveData = NewSave(MasterManager::GameData());
}

Save::PlayerSaveData SaveSystem::NewSave(const GameData& gameData) {
    return FirstSave::Build(gameData, firstSongChoices, starterTheme);
}

void SaveSystem::PopulateNewSave() {
    GetNewSaveFile();
    Save();
}

// Passes two gates before writing: a file that must be left alone ends the call, and an
// undecodable one must first be moved aside so that the new save does not overwrite it. True means
// the record was written.
bool SaveSystem::Save() {
    // No line is logged here because Start has already said that nothing of this run is saved.
    if (keepOffTheFile_) {
        return false;
    }
    if (unreadableInTheWay_) {
        std::string error;
        const std::optional<std::string> aside = SetAsideUnreadable(error);
        if (!aside && !error.empty()) {
            NoteWrite(false, "an unreadable save is in the way and cannot be moved: " + error);
            return false;
        }
        // Reached when the file was moved or when it is no longer there; either way the path is
        // free and later saves skip this step.
        unreadableInTheWay_ = false;
        if (aside) {
            TellSetAside(*aside);
        }
    }
    const Platform::FileReplacer platformReplacer;
    std::string error;
    const bool written = SaveManager::TrySave(saveData, SaveManager::DataPath(),
                                              replacer != nullptr ? *replacer : platformReplacer, error);
    NoteWrite(written, error);
    return written;
}

// writeFailure_ holds the last reason logged, and empty means no failure is open. Two saves
// failing for the same reason and then a good one give one error line and one "works again" line;
// a different reason in between is logged as well.
void SaveSystem::NoteWrite(bool written, const std::string& error) {
    if (written) {
        if (!writeFailure_.empty()) {
            Log::Info("Saving works again: the save is written");
            writeFailure_.clear();
        }
        return;
    }
    // A game saves at every round's end: one line for each new reason, not one for every save.
    if (error != writeFailure_) {
        Log::Error(std::string(SaveFile::saveFailedMessage) + error +
                   " (said once; the game keeps the progress and tries again at each save)");
        writeFailure_ = error;
    }
}

void SaveSystem::ClearData() {
    GetNewSaveFile();
    Save();
    // Keeps the built save if the file could not be written and read back.
    if (std::optional<Save::PlayerSaveData> loaded = SaveManager::Load()) {
        // The record read back goes through the same repairs as one loaded at start.
        TakeLoaded(std::move(*loaded));
    }
}

// Hands out a copy of the values, so it stays valid when the record is replaced. None means the
// song has no record, which differs from a locked difficulty.
std::optional<DifficultyProgress> SaveSystem::DifficultyProgressOf(std::string_view songName,
                                                                   TrackDifficulty difficulty) const {
    Platform::RequireInRange(difficulty, trackDifficultyCount, "difficulty");
    const SongSaveData* entry = GetSongData(songName);
    if (entry == nullptr) {
        return std::nullopt;
    }
    const SongSaveData::DifficultyData d = entry->GetDifficultyData(difficulty);
    return DifficultyProgress{d.unlocked, d.completed, d.perfected, d.best, d.selected};
}

// A song without a record counts as locked, so SetSelectedSong refuses it.
bool SaveSystem::SongUnlocked(std::string_view songName) const {
    const SongSaveData* entry = GetSongData(songName);
    return entry != nullptr && entry->unlocked;
}

bool SaveSystem::DifficultyUnlocked(std::string_view songName, TrackDifficulty difficulty) const {
    Platform::RequireInRange(difficulty, trackDifficultyCount, "difficulty");
    const SongSaveData* entry = GetSongData(songName);
    return entry != nullptr && entry->GetDifficultyData(difficulty).unlocked;
}

std::optional<TrackDifficulty> SaveSystem::SelectedDifficultyForSong(std::string_view songName) const {
    const SongSaveData* entry = GetSongData(songName);
    return entry != nullptr ? std::optional(entry->selected) : std::nullopt;
}

int SaveSystem::UnlockedSongCount() const {
    if (!saveData.songSaveData) {
        return 0;
    }
    return static_cast<int>(std::count_if(saveData.songSaveData->begin(), saveData.songSaveData->end(),
                                          [](const SongSaveData& entry) { return entry.unlocked; }));
}

int SaveSystem::UnlockedThemeCount() const {
    return saveData.unlockedThemeList ? static_cast<int>(saveData.unlockedThemeList->size()) : 0;
}

void SaveSystem::SetVibrationEnabled(bool enabled) {
    // Comparing first keeps the event for real changes; setting the same value again is silent.
    if (saveData.vibrationEnabled != enabled) {
        saveData.vibrationEnabled = enabled;
        onProgressChanged_.Raise();
    }
}

bool SaveSystem::SetTouchMultiplier(float multiplier) {
    // A negative value is refused because the record uses it for "not yet set", and
    // SettleTouchMultiplier would put the settings' value in its place. NaN needs the isfinite
    // test, since it compares false with 0.
    if (!std::isfinite(multiplier) || multiplier < 0.0f) {
        Log::Error("Touch sensitivity " + std::to_string(multiplier) +
                   " refused: it must be a number of 0 or more");
        return false;
    }
    if (saveData.touchMultiplier != multiplier) {
        saveData.touchMultiplier = multiplier;
        onProgressChanged_.Raise();
    }
    return true;
}

bool SaveSystem::SetLatencyCompensation(float seconds) {
    // Has to come before the clamp, which would let NaN through unchanged.
    if (!std::isfinite(seconds)) {
        Log::Error("Latency compensation refused: it is not a number");
        return false;
    }
    // A value out of range is bounded, not refused: twice LatencyBound stores LatencyBound and
    // still returns true.
    const float bounded = std::clamp(seconds, -LatencyBound, LatencyBound);
    if (saveData.latencyCompensation != bounded) {
        saveData.latencyCompensation = bounded;
        onProgressChanged_.Raise();
    }
    return true;
}

CoinInventory& SaveSystem::Inventory() const {
    // A missing inventory is a wiring mistake and not an outcome of a purchase, so it throws
    // instead of returning a Purchase value.
    if (inventory == nullptr) {
        throw std::logic_error("SaveSystem: a purchase needs the coin inventory wired");
    }
    return *inventory;
}

// None means the price can be paid. A negative price has to be refused because the purchase adds
// -price to the coins: a price of -50 would give the player 50.
std::optional<Purchase> SaveSystem::CannotPay(int price, const std::string& what) const {
    if (price < 0) {
        Log::Error(what + " has a negative price (" + std::to_string(price) + ") and is not for sale");
        return Purchase::NotForSale;
    }
    // A balance equal to the price is enough.
    if (Inventory().Coins() < price) {
        return Purchase::TooFewCoins;
    }
    return std::nullopt;
}

Purchase SaveSystem::BuySong(const TrackData& track) {
    // Fetched before anything else, so a missing inventory throws while the record and the coins
    // are still unchanged.
    CoinInventory& coins = Inventory();
    SongSaveData* entry = GetSongData(track.assetName);
    if (entry == nullptr) {
        return Purchase::NotForSale;
    }
    if (entry->unlocked) {
        return Purchase::AlreadyOwned;
    }
    if (const std::optional<Purchase> refused = CannotPay(track.price, "Song " + track.assetName)) {
        return *refused;
    }
    // All refusals lie above this line, so coins are taken only when the unlock follows. A price
    // of 30 adds -30.
    coins.IncrementCoins(-track.price);
    entry->unlocked = true;
    saveData.selectedSong = track.assetName;
    // Raised last, so listeners see the song paid for, unlocked and selected together.
    onProgressChanged_.Raise();
    return Purchase::Bought;
}

// Follows the order of BuySong, but a bought theme is not selected: selectedTheme changes only
// through SetSelectedTheme.
Purchase SaveSystem::BuyTheme(const GameTheme& theme) {
    CoinInventory& coins = Inventory();
    if (ThemeUnlocked(theme)) {
        return Purchase::AlreadyOwned;
    }
    if (const std::optional<Purchase> refused = CannotPay(theme.price, "Theme " + theme.assetName)) {
        return *refused;
    }
    coins.IncrementCoins(-theme.price);
    UnlockTheme(theme);
    onProgressChanged_.Raise();
    return Purchase::Bought;
}

// True means the song is selected now, including when it already was; false means it is locked or
// has no record.
bool SaveSystem::SetSelectedSong(std::string_view songName) {
    if (!SongUnlocked(songName)) {
        return false;
    }
    if (saveData.selectedSong != songName) {
        saveData.selectedSong = std::string(songName);
        onProgressChanged_.Raise();
    }
    return true;
}

void SaveSystem::MarkSongOfferSeen() {
    // The flag goes one way, so the event is raised at the first call only, until a new record
    // replaces this one.
    if (!saveData.seenSongOffer) {
        saveData.seenSongOffer = true;
        onProgressChanged_.Raise();
    }
}

void SaveSystem::MarkEasterGiftReceived() {
    if (!saveData.receivedEasterGift) {
        saveData.receivedEasterGift = true;
        onProgressChanged_.Raise();
    }
}

// The name is stored as given, without a look at the content or a check that the player owns it.
void SaveSystem::SetSelectedIcon(std::string_view iconName) {
    if (saveData.selectedIcon != iconName) {
        saveData.selectedIcon = std::string(iconName);
        onProgressChanged_.Raise();
    }
}

bool SaveSystem::SetSelectedTheme(int themeIndex) {
    // The record keeps the theme's index while ownership goes by asset name, so the order of
    // GameData.themes matters to existing saves: moving a theme changes what a stored
    // selectedTheme points to.
    const GameTheme& theme = Platform::At(MasterManager::GameData().themes, themeIndex, "GameData.themes");
    if (!ThemeUnlocked(theme)) {
        return false;
    }
    if (saveData.selectedTheme != themeIndex) {
        saveData.selectedTheme = themeIndex;
        onProgressChanged_.Raise();
    }
    return true;
}

}  // namespace Mellop::Core
