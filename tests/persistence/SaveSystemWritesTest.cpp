// The write side of the progression store that the pages and the latency calibration use: buying
// with coins, choosing only what is owned or open, the three settings with the latency bound, the
// change event, and what of it survives a save and the next start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <span>
#include <string>

#include "SaveSystemScene.h"
#include "core/LatencyBound.h"
#include "persistence/SaveManager.h"
#include "platform/Errors.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace Mellop::Core::Testing {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Save::PlayerSaveData;
using Save::SongSaveData;

// A plain clamp would turn infinity into the bound, and comparisons with NaN are all false, so the
// setters have to refuse both values by an explicit check. The settings table expects a false
// return, an unchanged record and one error line for each.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A disk that fills up halfway through the write.
class FullDisk : public Platform::FileReplacer {
protected:
    // Writes the first half through the base class and then fails, so a cut-short file is left
    // behind, as on a real full disk: of 101 bytes, 50 are written. The error is set after the
    // base call so that nothing from that call replaces the text the tests look for in the log.
    bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) const override {
        FileReplacer::WriteAll(fd, bytes.first(bytes.size() / 2), error);
        error = "no space left on device";
        return false;
    }
};

// A folder where the rename over the save is refused (a read-only folder would refuse it, but the
// tests run as root, who may write anywhere).
class RefusedRename : public Platform::FileReplacer {
protected:
    // Fails without touching either path, so the previous save stays where it was. The text after
    // the path is what the test searches for as the reason.
    bool Rename(const std::filesystem::path&, const std::filesystem::path& to,
                std::string& error) const override {
        error = "cannot rename over " + to.string() + ": Read-only file system";
        return false;
    }
};

// How many times each event of the store and the inventory was raised.
struct Raised {
    int progress = 0;
    int songData = 0;
    int coins = 0;
};

// The store over a known record: song0 owned and selected on Normal, song4 owned and finished on
// Normal (Hard open), the others not owned; song1 costs 500 and song2 has a negative price; "frog"
// and "Catchable20" owned, "frog" selected; "day" costs 300 and "night" nothing.
class SaveSystemWritesTest : public SaveSystemTest {
protected:
    // Prices belong to the registry and not to the save record, so they are set here once, before
    // Ready spawns the store, and Reset need not restore them.
    SaveSystemWritesTest() {
        registry_.gameData.tracks[1].price = 500;
        registry_.gameData.tracks[2].price = -5;
        Theme(0).price = 300;
        Theme(3).price = 0;
    }

    // Spawns the store, overwrites its record field by field and then subscribes to the events, so
    // nothing raised during the start or the setup is counted. Call it once per test: a second
    // call would add another coin handler to the same inventory and each coin event would count
    // twice.
    SaveSystem& Ready() {
        SaveSystem& store = Spawn();
        PlayerSaveData& d = store.saveData;
        // Clears ownership first, so the two songs opened below are the sole owned ones whatever
        // record the start produced.
        for (SongSaveData& entry : *d.songSaveData) {
            entry.unlocked = false;
        }
        Entry(store, 0).unlocked = true;
        Entry(store, 0).selected = TrackDifficulty::Normal;
        Entry(store, 4).unlocked = true;
        Entry(store, 4).hasCompleted = true;
        Entry(store, 4).unlockedHard = true;
        d.selectedSong = "song0";
        d.unlockedThemeList = std::vector<std::string>{"frog", "Catchable20"};
        // An index into the game's themes, not into the list of owned ones: "frog" is theme 1 but
        // stands first in that list. The table below accepts theme 2 although the owned list has
        // just positions 0 and 1.
        d.selectedTheme = 1;
        d.coins = 0;
        d.vibrationEnabled = true;
        d.latencyCompensation = 0.0f;
        d.touchMultiplier = 4.0f;
        // Taken once the record is complete, because every table row is put back to this copy and
        // the failure tests compare against it.
        baseline_ = d;
        store.OnProgressChanged().Add([this] { ++raised_.progress; });
        store.OnSongDataUpdated().Add([this] { ++raised_.songData; });
        inventory_.OnCoinsUpdated.Add([this] { ++raised_.coins; });
        return store;
    }

    // Back to the known record, with no events counted.
    void Reset(SaveSystem& store) {
        // Assigns the record directly instead of going through the setters, so no event is raised.
        // The handlers stay attached and go on counting from zero.
        store.saveData = baseline_;
        raised_ = {};
    }

    // No check is made: the record must hold a song list and i must lie inside it. Entry i belongs
    // to the song named "song" followed by i, which the rows rely on when they mix names and
    // indices.
    static SongSaveData& Entry(SaveSystem& store, int i) {
        return (*store.saveData.songSaveData)[static_cast<std::size_t>(i)];
    }
    // The same access on a detached record, so a row can describe its expected result without
    // touching the store.
    static SongSaveData& Entry(PlayerSaveData& d, int i) {
        return (*d.songSaveData)[static_cast<std::size_t>(i)];
    }

    PlayerSaveData baseline_;
    Raised raised_;
};

// Each row starts from the known record with its own balance, builds by hand the whole record it
// expects, and compares it with the store's after the purchase. Comparing everything also catches
// side effects that a check of coins and ownership would miss.
TEST_F(SaveSystemWritesTest, PurchasesPayTheirPriceOnlyWhenTheBalanceCoversIt) {
    SaveSystem& store = Ready();
    // A track with a price but no entry in the save record. At 10 coins against a balance of 5000
    // it is affordable, so the refusal must come from the missing entry.
    TrackData stranger;
    stranger.assetName = "stranger";
    stranger.price = 10;
    const struct {
        const char* what;
        int coins;
        std::function<Purchase()> buy;
        Purchase expected;
        int coinsAfter;
        std::function<void(PlayerSaveData&)> owned;  // what a purchase adds to the record
        // Error lines the purchase must log. Refusals a player can run into log none; the negative
        // price, which is bad game data, logs one.
        int errors;
    } table[] = {
        {"song at exactly its price", 500, [&] { return store.BuySong(Track(1)); }, Purchase::Bought, 0,
         [](PlayerSaveData& d) {
             // Buying a song also selects it, so two fields change besides the coins, which the
             // loop sets from coinsAfter. Buying a theme leaves the selection alone.
             Entry(d, 1).unlocked = true;
             d.selectedSong = "song1";
         },
         0},
        {"song with coins to spare", 501, [&] { return store.BuySong(Track(1)); }, Purchase::Bought, 1,
         [](PlayerSaveData& d) {
             Entry(d, 1).unlocked = true;
             d.selectedSong = "song1";
         },
         0},
        {"song one coin short",
         499,
         [&] { return store.BuySong(Track(1)); },
         Purchase::TooFewCoins,
         499,
         {},
         0},
        {"song already owned",
         5000,
         [&] { return store.BuySong(Track(4)); },
         Purchase::AlreadyOwned,
         5000,
         {},
         0},
        {"song with a negative price",
         5000,
         [&] { return store.BuySong(Track(2)); },
         Purchase::NotForSale,
         5000,
         {},
         1},
        {"song without a save record",
         5000,
         [&] { return store.BuySong(stranger); },
         Purchase::NotForSale,
         5000,
         {},
         0},
        {"theme at exactly its price", 300, [&] { return store.BuyTheme(Theme(0)); }, Purchase::Bought, 0,
         [](PlayerSaveData& d) { d.unlockedThemeList->push_back("day"); }, 0},
        {"theme one coin short",
         299,
         [&] { return store.BuyTheme(Theme(0)); },
         Purchase::TooFewCoins,
         299,
         {},
         0},
        {"free theme with no coins", 0, [&] { return store.BuyTheme(Theme(3)); }, Purchase::Bought, 0,
         [](PlayerSaveData& d) { d.unlockedThemeList->push_back("night"); }, 0},
        {"theme already owned",
         5000,
         [&] { return store.BuyTheme(Theme(1)); },
         Purchase::AlreadyOwned,
         5000,
         {},
         0},
    };
    for (const auto& row : table) {
        Reset(store);
        // Set after the reset, which would otherwise put the balance back to 0, and before the
        // copy below, so that the expected record starts from the same state.
        store.saveData.coins = row.coins;
        PlayerSaveData expected = store.saveData;
        expected.coins = row.coinsAfter;
        if (row.owned) {
            row.owned(expected);
        }
        // Made anew for each row, so the count covers this one purchase.
        LogCapture log;
        EXPECT_EQ(row.buy(), row.expected) << row.what;
        // Nothing else changes: buying a theme does not choose it, a refusal changes nothing.
        EXPECT_EQ(store.saveData, expected) << row.what;
        // A purchase raises the progress and coin events once each, even when the theme is free
        // and the balance stays at 0. Refusals raise neither.
        const int changes = row.expected == Purchase::Bought ? 1 : 0;
        EXPECT_EQ(raised_.progress, changes) << row.what;
        EXPECT_EQ(raised_.coins, changes) << row.what;
        // Buying a song changes its entry, yet this event stays silent: it goes with a changed
        // difficulty selection, as the next test shows.
        EXPECT_EQ(raised_.songData, 0) << row.what;
        EXPECT_EQ(log.Count(LogLevel::Error), row.errors) << row.what;
    }
    // The last row leaves 5000 coins in memory, while the file still holds 0, so a purchase that
    // saved by itself would show up here.
    EXPECT_EQ(SaveManager::Load()->coins, baseline_.coins);  // purchases are saved by the caller
}

// Separates three outcomes: accepted with a change, accepted because the value is already set, and
// refused. The last two must leave the record alone and raise no event. A finite latency outside
// the bound counts as accepted: 0.5 is stored as LatencyBound and returns true without an error.
TEST_F(SaveSystemWritesTest, ChoicesAndSettingsFollowTheirRulesAndAnnounceEachChangeOnce) {
    SaveSystem& store = Ready();
    using D = TrackDifficulty;
    const struct {
        const char* what;
        std::function<bool()> write;
        bool accepted;
        std::function<void(PlayerSaveData&)> change;  // none: the record stays as it was
        // Choosing something closed or not owned is an ordinary refusal and logs nothing. Values
        // that make no sense as a setting, such as a negative sensitivity or NaN, log one error.
        int errors;
        bool difficulty;  // a song's selected difficulty, which raises OnSongDataUpdated too
    } table[] = {
        {"Easy of an owned song", [&] { return store.SetSelectedDifficultyForSong("song0", D::Easy); }, true,
         [](PlayerSaveData& d) { Entry(d, 0).selected = D::Easy; }, 0, true},
        {"the difficulty already selected",
         [&] { return store.SetSelectedDifficultyForSong("song0", D::Normal); },
         true,
         {},
         0,
         true},
        {"Hard not yet open",
         [&] { return store.SetSelectedDifficultyForSong("song0", D::Hard); },
         false,
         {},
         0,
         true},
        {"Hard once finished on Normal", [&] { return store.SetSelectedDifficultyForSong("song4", D::Hard); },
         true, [](PlayerSaveData& d) { Entry(d, 4).selected = D::Hard; }, 0, true},
        {"Comedy not yet open",
         [&] { return store.SetSelectedDifficultyForSong("song4", D::Comedy); },
         false,
         {},
         0,
         true},
        {"Normal of a song not owned",
         [&] { return store.SetSelectedDifficultyForSong("song1", D::Normal); },
         false,
         {},
         0,
         true},
        {"a difficulty of a song without a record",
         [&] { return store.SetSelectedDifficultyForSong("stranger", D::Easy); },
         false,
         {},
         0,
         true},
        {"an owned song", [&] { return store.SetSelectedSong("song4"); }, true,
         [](PlayerSaveData& d) { d.selectedSong = "song4"; }, 0, false},
        {"the song already selected", [&] { return store.SetSelectedSong("song0"); }, true, {}, 0, false},
        {"a song not owned", [&] { return store.SetSelectedSong("song1"); }, false, {}, 0, false},
        {"a song without a record", [&] { return store.SetSelectedSong("stranger"); }, false, {}, 0, false},
        {"an owned theme", [&] { return store.SetSelectedTheme(2); }, true,
         [](PlayerSaveData& d) { d.selectedTheme = 2; }, 0, false},
        {"the theme already selected", [&] { return store.SetSelectedTheme(1); }, true, {}, 0, false},
        {"a theme not owned", [&] { return store.SetSelectedTheme(4); }, false, {}, 0, false},
        {"vibration off",
         [&] {
             // This setter has no result to check, so the row supplies true itself and the test
             // rests on the record and the events.
             store.SetVibrationEnabled(false);
             return true;
         },
         true, [](PlayerSaveData& d) { d.vibrationEnabled = false; }, 0, false},
        {"vibration on when it is on",
         [&] {
             store.SetVibrationEnabled(true);
             return true;
         },
         true,
         {},
         0,
         false},
        {"touch sensitivity 2.5", [&] { return store.SetTouchMultiplier(2.5f); }, true,
         [](PlayerSaveData& d) { d.touchMultiplier = 2.5f; }, 0, false},
        {"touch sensitivity 0", [&] { return store.SetTouchMultiplier(0.0f); }, true,
         [](PlayerSaveData& d) { d.touchMultiplier = 0.0f; }, 0, false},
        {"a negative touch sensitivity",
         [&] { return store.SetTouchMultiplier(-1.0f); },
         false,
         {},
         1,
         false},
        {"a touch sensitivity that is not a number",
         [&] { return store.SetTouchMultiplier(NaN); },
         false,
         {},
         1,
         false},
        {"latency inside the bound", [&] { return store.SetLatencyCompensation(-0.12f); }, true,
         [](PlayerSaveData& d) { d.latencyCompensation = -0.12f; }, 0, false},
        {"latency at the bound", [&] { return store.SetLatencyCompensation(LatencyBound); }, true,
         [](PlayerSaveData& d) { d.latencyCompensation = LatencyBound; }, 0, false},
        {"latency above the bound", [&] { return store.SetLatencyCompensation(0.5f); }, true,
         [](PlayerSaveData& d) { d.latencyCompensation = LatencyBound; }, 0, false},
        {"latency below the bound", [&] { return store.SetLatencyCompensation(-0.45f); }, true,
         [](PlayerSaveData& d) { d.latencyCompensation = -LatencyBound; }, 0, false},
        {"the latency already set", [&] { return store.SetLatencyCompensation(0.0f); }, true, {}, 0, false},
        {"a latency that is not a number",
         [&] { return store.SetLatencyCompensation(NaN); },
         false,
         {},
         1,
         false},
        {"an endless latency", [&] { return store.SetLatencyCompensation(Infinity); }, false, {}, 1, false},
    };
    for (const auto& row : table) {
        Reset(store);
        PlayerSaveData expected = store.saveData;
        if (row.change) {
            row.change(expected);
        }
        LogCapture log;
        EXPECT_EQ(row.write(), row.accepted) << row.what;
        EXPECT_EQ(store.saveData, expected) << row.what;
        // The presence of a change function decides the expected count, so a row that writes the
        // value already set must leave it empty: setting latency 0 over 0 returns true but raises
        // nothing.
        const int changes = row.change ? 1 : 0;
        EXPECT_EQ(raised_.progress, changes) << row.what;
        // A changed difficulty raises both events, one each; the other writes raise the progress
        // event alone.
        EXPECT_EQ(raised_.songData, row.difficulty ? changes : 0) << row.what;
        EXPECT_EQ(raised_.coins, 0) << row.what;
        EXPECT_EQ(log.Count(LogLevel::Error), row.errors) << row.what;
    }
    // An index outside the theme list is a caller's mistake and throws, unlike theme 4, which
    // exists but is not owned and merely returns false.
    EXPECT_THROW(store.SetSelectedTheme(5), Platform::IndexOutOfRangeError);
    EXPECT_THROW(store.SetSelectedTheme(-1), Platform::IndexOutOfRangeError);
}

TEST_F(SaveSystemWritesTest, TheReadsAnswerWhatThePagesShow) {
    SaveSystem& store = Ready();
    EXPECT_TRUE(store.SongUnlocked("song0"));
    EXPECT_FALSE(store.SongUnlocked("song1"));
    EXPECT_FALSE(store.SongUnlocked("stranger"));
    // Finishing song4 on Normal opened Hard and nothing beyond it, so Comedy stays closed.
    EXPECT_TRUE(store.DifficultyUnlocked("song4", TrackDifficulty::Hard));
    EXPECT_FALSE(store.DifficultyUnlocked("song4", TrackDifficulty::Comedy));
    // Ownership comes first: even Easy is closed on a song that is not owned.
    EXPECT_FALSE(store.DifficultyUnlocked("song1", TrackDifficulty::Easy));
    EXPECT_EQ(store.SelectedDifficultyForSong("song0"), TrackDifficulty::Normal);
    // An unknown song gives no value instead of a default difficulty, so callers have to handle
    // the empty case.
    EXPECT_EQ(store.SelectedDifficultyForSong("stranger"), std::nullopt);
    EXPECT_EQ(store.UnlockedSongCount(), 2);
    EXPECT_EQ(store.UnlockedThemeCount(), 2);
    store.saveData.unlockedThemeList->push_back("Catchable20");  // a new save can hold it twice
    // The count is the length of the list, not the number of different themes: "frog" and
    // "Catchable20" twice make 3.
    EXPECT_EQ(store.UnlockedThemeCount(), 3);
    EXPECT_EQ(store.TouchMultiplier(), 4.0f);
    // The song is owned, so ownership cannot settle the answer. A value past the named
    // difficulties must throw instead of reading as closed.
    EXPECT_THROW(store.DifficultyUnlocked("song0", static_cast<TrackDifficulty>(4)),
                 Platform::ArgumentOutOfRangeError);
}

TEST_F(SaveSystemWritesTest, APurchaseWithoutTheCoinInventoryIsAProgrammingError) {
    SaveSystem& store = Ready();
    store.inventory = nullptr;
    // The balance is 0 and the song costs 500, so an answer of too few coins would be possible
    // here. The throw shows that the missing inventory is noticed before that answer is given.
    EXPECT_THROW(store.BuySong(Track(1)), std::logic_error);
    EXPECT_THROW(store.BuyTheme(Theme(0)), std::logic_error);
    // The throw must come before any part of the purchase is written, or the player would own
    // something unpaid.
    EXPECT_EQ(store.saveData, baseline_);
}

TEST_F(SaveSystemWritesTest, ASavedLatencyOutsideTheBoundIsClampedOnLoadAndLoggedOnce) {
    const struct {
        float saved;
        float loaded;
        int logged;
    } table[] = {
        {0.5f, LatencyBound, 1},         {-1.0f, -LatencyBound, 1}, {1e30f, LatencyBound, 1},
        {LatencyBound, LatencyBound, 0}, {-0.25f, -0.25f, 0},
    };
    for (const auto& row : table) {
        PlayerSaveData saved = Mellop::Test::FullRecord();
        saved.latencyCompensation = row.saved;
        // Saved past the store on purpose: its setter would clamp the value, and the file would
        // never hold one outside the bound.
        ASSERT_TRUE(SaveManager::Save(saved));
        // Opened before the restart, because the message is logged while the store starts.
        LogCapture log;
        SaveSystem& store = Restart();
        // Exact comparison of floats holds here, since the result is either the bound itself or
        // the saved value passed through unchanged.
        EXPECT_EQ(store.LatencyCompensation(), row.loaded) << row.saved;
        EXPECT_EQ(log.Count("Saved latency compensation"), row.logged) << row.saved;
        // The same number as above, which means the clamp is the one error the start logs.
        EXPECT_EQ(log.Count(LogLevel::Error), row.logged) << row.saved;
        // The start writes the clamped value back.
        EXPECT_EQ(SaveManager::Load()->latencyCompensation, row.loaded) << row.saved;
    }
}

TEST_F(SaveSystemWritesTest, WritesSurviveASaveAndTheNextStart) {
    SaveSystem& store = Ready();
    store.saveData.coins = 2000;
    store.SetVibrationEnabled(false);
    ASSERT_TRUE(store.SetTouchMultiplier(2.5f));
    ASSERT_TRUE(store.SetLatencyCompensation(-0.12f));
    ASSERT_EQ(store.BuySong(Track(1)), Purchase::Bought);
    ASSERT_EQ(store.BuyTheme(Theme(0)), Purchase::Bought);
    ASSERT_TRUE(store.SetSelectedDifficultyForSong("song4", TrackDifficulty::Hard));
    // Theme 0 is "day", bought two steps earlier; before that purchase the choice would be
    // refused.
    ASSERT_TRUE(store.SetSelectedTheme(0));
    ASSERT_TRUE(store.SetSelectedSong("song4"));
    // Eight writes, each a real change: three settings, two purchases and three choices. Buying
    // song1 selects it, so going back to song4 is a change as well. Setting the coins directly
    // raises nothing.
    EXPECT_EQ(raised_.progress, 8);
    ASSERT_TRUE(store.Save());
    // Copied before the restart, so the comparison does not depend on the old store.
    const PlayerSaveData written = store.saveData;

    SaveSystem& next = Restart();
    EXPECT_EQ(next.saveData, written);
    // 2000 less 500 for the song and 300 for the theme.
    EXPECT_EQ(next.saveData.coins, 1200);
    EXPECT_FALSE(next.VibrationEnabled());
    EXPECT_EQ(settings_->touchMultiplier, 2.5f);  // settled into the game at start
    EXPECT_EQ(next.LatencyCompensation(), -0.12f);
    EXPECT_TRUE(next.SongUnlocked("song1"));
    EXPECT_TRUE(next.ThemeUnlocked("day"));
    EXPECT_EQ(next.SelectedDifficultyForSong("song4"), TrackDifficulty::Hard);
    EXPECT_EQ(next.SelectedTheme(), 0);
    EXPECT_EQ(next.SelectedSong(), "song4");
}

TEST_F(SaveSystemWritesTest, AFailedSaveKeepsTheFileAndTheChangesForTheNextSave) {
    SaveSystem& store = Ready();
    // Puts the known record on disk first, so there is a good file for the failing save to
    // endanger.
    ASSERT_TRUE(store.Save());
    const PlayerSaveData before = store.saveData;
    const FullDisk fullDisk;
    store.replacer = &fullDisk;
    // Exactly the price of the theme, so the changed record ends with 0 coins, "day" owned and
    // vibration off, all different from the file except the coins.
    store.saveData.coins = 300;
    ASSERT_EQ(store.BuyTheme(Theme(0)), Purchase::Bought);
    store.SetVibrationEnabled(false);
    const PlayerSaveData changed = store.saveData;

    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count("Failed To Save File"), 1);
    // Half of the new bytes were written before the failure. Had they gone straight over the save,
    // it would be cut short here and could not match.
    EXPECT_EQ(SaveManager::Load(), before);  // the previous file is whole
    EXPECT_EQ(store.saveData, changed);      // nothing is lost from the game

    store.replacer = nullptr;  // the disk has room again
    ASSERT_TRUE(store.Save());
    // The later save needs no repeated changes: the record in memory still carried them, and the
    // next start reads them back.
    EXPECT_EQ(Restart().saveData, changed);
}

// Runs each cause through thirty failed saves and a recovery, then lets two causes follow each
// other without a good save between them. Logging must happen when the state changes, not on each
// save, while the problem shown to the player lasts as long as saving fails.
TEST_F(SaveSystemWritesTest, AFailingSaveIsLoggedOncePerCauseAndToldUntilSavingWorksAgain) {
    SaveSystem& store = Ready();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.saveProblem(), "");
    const FullDisk fullDisk;
    const RefusedRename readOnly;
    const std::filesystem::path folder = std::filesystem::path(SaveManager::GetFullPath()).parent_path();
    struct Cause {
        const char* name;
        const Platform::FileReplacer* replacer;
        bool folderInTheWay;  // a file where the data folder must be made
        // A part of the message that names the cause. It is searched for in the log, so the line
        // must say why saving failed and not just that it did.
        std::string reason;
    };
    // The first two causes come from replaced file operations. The third uses the store's usual
    // ones, given by the null replacer, and makes the failure real on the file system.
    for (const Cause& cause : {Cause{"a full disk", &fullDisk, false, "no space left on device"},
                               Cause{"a read-only folder", &readOnly, false, "Read-only file system"},
                               Cause{"no data folder", nullptr, true, "cannot create " + folder.string()}}) {
        SCOPED_TRACE(cause.name);
        store.replacer = cause.replacer;
        if (cause.folderInTheWay) {
            // The folder has to go before a plain file can take its name. The temporary stream
            // closes at the end of the next statement, leaving a file that blocks making the
            // folder, even for root.
            std::filesystem::remove_all(folder);
            std::ofstream(folder.string()) << "in the way";
        }
        LogCapture log;
        // Thirty games' worth of saves: said once.
        for (int save = 0; save < 30; ++save) {
            // A different balance each time, so every save has something new to write. The last
            // one, 29, is looked for in the file after the recovery.
            store.saveData.coins = save;
            EXPECT_FALSE(store.Save());
        }
        EXPECT_EQ(log.Count("Failed To Save File"), 1);
        EXPECT_EQ(log.Count(cause.reason), 1);
        // Together with the two counts above, this shows that the failure and its reason share a
        // single line and that the other 29 saves logged nothing.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(store.saveProblem(), SaveSystem::failingSaveProblem);
        EXPECT_TRUE(store.Problem().standing);

        // The disk has room again: said once, and the player is told no more.
        store.replacer = nullptr;
        if (cause.folderInTheWay) {
            // Removes just the blocking file. The data folder is still gone, so the next save has
            // to create it again.
            std::filesystem::remove(folder);
        }
        EXPECT_TRUE(store.Save());
        // A second good save, to show that the recovery message is not repeated.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(log.Count("Saving works again"), 1);
        // One line for the failure and one for the recovery.
        EXPECT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(store.saveProblem(), "");
        // The first good save writes the balance set before the last failed one.
        EXPECT_EQ(SaveManager::Load()->coins, 29);
    }
    // One cause after another is each said.
    LogCapture log;
    store.replacer = &fullDisk;
    EXPECT_FALSE(store.Save());
    store.replacer = &readOnly;
    EXPECT_FALSE(store.Save());
    // The same cause again, without a good save in between, adds no line: three failed saves, two
    // causes, two messages.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count("Failed To Save File"), 2);
}

}  // namespace
}  // namespace Mellop::Core::Testing
