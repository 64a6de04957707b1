#pragma once
// The progression store as the menu pages and the latency calibration read and change it: what the
// player owns and has chosen, the three settings, buying songs and themes with coins, and writing
// the save. The round rules read the narrower ProgressStore; the pages go through this and never
// touch the save record.
//
// Every write works on the record in memory; only Save() writes the file, at the caller's points
// (after a purchase, when a page closes). Each write that changes the record raises
// OnProgressChanged once, after the change; a write that is refused, or that finds the value
// already there, raises nothing. Listeners re-read whatever they show. A song's selected
// difficulty also raises OnSongDataUpdated, just before OnProgressChanged.
//
// Songs are named by the asset names of their TrackData, themes by those of their GameTheme.
#include <optional>
#include <string>
#include <string_view>

#include "core/GameTheme.h"
#include "core/ProgressStore.h"
#include "core/TrackData.h"
#include "core/TrackDifficulty.h"
#include "platform/Event.h"

namespace Mellop::Core {

// What a purchase came to. Only Bought changes anything.
enum class Purchase {
    Bought,        // the price is paid through the coin inventory and the song or theme is owned
    TooFewCoins,   // the balance is below the price
    AlreadyOwned,  // the song or theme is the player's already
    NotForSale,    // a song without a save record, or a negative price (logged as an error)
};

// One difficulty of a song as its save record holds it.
struct DifficultyProgress {
    bool unlocked = false;
    bool completed = false;
    bool perfected = false;
    int best = 0;
    TrackDifficulty selected = TrackDifficulty::Easy;  // the song's selected difficulty
};

class PlayerProgress : public ProgressStore {
public:
    // The song's record at `difficulty`; none for a song without a record. Normal's is the song's
    // own: owned, `hasCompleted`, `hasPerfected` and `best`.
    virtual std::optional<DifficultyProgress> DifficultyProgressOf(std::string_view songName,
                                                                   TrackDifficulty difficulty) const = 0;
    // The song is owned, which opens its Easy and Normal; false for a song without a record.
    virtual bool SongUnlocked(std::string_view songName) const = 0;
    // The difficulty is open for the song: Easy and Normal once owned, Hard once finished on
    // Normal, Comedy once finished on Hard.
    virtual bool DifficultyUnlocked(std::string_view songName, TrackDifficulty difficulty) const = 0;
    // The difficulty last chosen for the song; none for a song without a record.
    virtual std::optional<TrackDifficulty> SelectedDifficultyForSong(std::string_view songName) const = 0;
    virtual bool ThemeUnlocked(std::string_view themeName) const = 0;
    // Song records owned, and entries of the unlocked theme list (the songs and themes pages' counts).
    virtual int UnlockedSongCount() const = 0;
    virtual int UnlockedThemeCount() const = 0;
    // The saved drag sensitivity `touchMultiplier`: the catcher moves this many times the finger.
    virtual float TouchMultiplier() const = 0;

    virtual void SetVibrationEnabled(bool enabled) = 0;
    // Refused (false, logged) when negative or not a number: a negative value would read back as
    // "not yet chosen", and a value that is not a number would make the save unreadable.
    virtual bool SetTouchMultiplier(float multiplier) = 0;
    // Seconds of song time, clamped to +-LatencyBound; refused (false, logged) when not a number.
    virtual bool SetLatencyCompensation(float seconds) = 0;
    // Pays the song's price and owns it, making it the saved `selectedSong`; the song loaded for
    // play stays until the player confirms a song.
    virtual Purchase BuySong(const TrackData& track) = 0;
    // Pays the theme's price and owns it; the theme in use and the saved choice stay as they were.
    virtual Purchase BuyTheme(const GameTheme& theme) = 0;
    // Only an owned song can be selected; false otherwise.
    virtual bool SetSelectedSong(std::string_view songName) = 0;
    // Only an open difficulty of a song with a record can be selected; false otherwise.
    virtual bool SetSelectedDifficultyForSong(std::string_view songName, TrackDifficulty trackDifficulty) = 0;
    // An index into GameData.themes; only an owned theme can be selected, false otherwise. An index
    // outside the themes throws Platform::IndexOutOfRangeError.
    virtual bool SetSelectedTheme(int themeIndex) = 0;
    // The one-time gifts: the songs page's after the end screen's song offer (`seenSongOffer`) and
    // the Easter event's on the themes page (`receivedEasterGift`). Marked in memory; a later save
    // writes them.
    virtual bool SeenSongOffer() const = 0;
    virtual void MarkSongOfferSeen() = 0;
    virtual bool ReceivedEasterGift() const = 0;
    virtual void MarkEasterGiftReceived() = 0;
    // The saved alternate app icon `selectedIcon`; empty while the default icon was never changed.
    virtual std::string SelectedIcon() const = 0;
    virtual void SetSelectedIcon(std::string_view iconName) = 0;
    // Writes the record to the save file; false (logged) when it could not be written.
    virtual bool Save() = 0;

    virtual Platform::Event<>& OnProgressChanged() = 0;
};

}  // namespace Mellop::Core
