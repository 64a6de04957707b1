// The progression store with a song, difficulty and theme chosen on the command line: writes reach
// the store, the chosen values never reach the save, and a choice the player makes takes over.
#include "app/ChosenPlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "persistence/SaveManager.h"
#include "persistence/SaveSystemScene.h"

namespace Mellop::Core::Testing {
namespace {

using Save::PlayerSaveData;

// The store with song0 (selected) and song4 owned, "frog" (selected) and "Catchable20" owned,
// 1000 coins; the command line chose song3 on Hard with the theme "night".
class ChosenPlayTest : public SaveSystemTest {
protected:
    // Sets up the spawned store first and the command line's choice last, so the store's own
    // selection (song0, theme 1) and the chosen one (song3, theme 3) differ in every value the
    // tests compare.
    ChosenPlayTest() {
        SaveSystem& s = Spawn();
        store = &s;
        // Writes the flag of every entry, so songs other than these two end up locked whatever the
        // new save held; the owned-song count of 2 below rests on this.
        for (Save::SongSaveData& entry : *s.saveData.songSaveData) {
            entry.unlocked = entry.name == "song0" || entry.name == "song4";
        }
        s.saveData.selectedSong = "song0";
        s.saveData.unlockedThemeList = std::vector<std::string>{"frog", "Catchable20"};
        s.saveData.selectedTheme = 1;
        s.saveData.coins = 1000;
        // A copy taken once the store is complete; the table test puts it back before each row to
        // undo the row before.
        baseline = s.saveData;
        music_.song = &Track(3);
        chosen.store = store;
        Choose();
    }

    // Separate from the constructor because an accepted write clears chosen values, so the table
    // test has to set them again for each row.
    void Choose() {
        chosen.song = "song3";
        chosen.difficulty = TrackDifficulty::Hard;
        chosen.theme = 3;
    }

    SaveSystem* store = nullptr;
    ChosenPlay chosen;
    PlayerSaveData baseline;
};

TEST_F(ChosenPlayTest, WritesReachTheStoreAndTheChosenValuesNeverTheSave) {
    EXPECT_EQ(chosen.SelectedSong(), "song3");
    EXPECT_EQ(chosen.CurrentSongSelectedDifficulty(), TrackDifficulty::Hard);
    EXPECT_EQ(chosen.SelectedTheme(), 3);
    int changes = 0;
    chosen.OnProgressChanged().Add([&] { ++changes; });

    chosen.SetVibrationEnabled(false);
    EXPECT_TRUE(chosen.SetTouchMultiplier(3.0f));
    EXPECT_TRUE(chosen.SetLatencyCompensation(0.05f));
    EXPECT_EQ(chosen.BuyTheme(Theme(0)), Purchase::Bought);
    // One notification for each of the four writes above; the purchase counts once although it
    // changes both the coins and the owned themes.
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(chosen.VibrationEnabled());
    EXPECT_EQ(chosen.TouchMultiplier(), 3.0f);
    EXPECT_EQ(chosen.LatencyCompensation(), 0.05f);
    EXPECT_TRUE(chosen.ThemeUnlocked("day"));
    // The two owned themes plus the one just bought. The song count stays 2, so the chosen song3
    // does not pass for an owned one.
    EXPECT_EQ(chosen.UnlockedThemeCount(), 3);
    EXPECT_EQ(chosen.UnlockedSongCount(), 2);
    EXPECT_EQ(inventory_.Coins(), 0);

    ASSERT_TRUE(chosen.Save());
    const std::optional<PlayerSaveData> onDisk = SaveManager::Load();
    ASSERT_TRUE(onDisk.has_value());
    // The whole save is compared first; the fields after it are those a chosen value would have
    // leaked into.
    EXPECT_EQ(*onDisk, store->saveData);
    EXPECT_EQ(onDisk->selectedSong, "song0");
    EXPECT_EQ(onDisk->selectedTheme, 1);
    // Entry 3 is the chosen song's own, and it keeps Easy although Hard was chosen for the run.
    EXPECT_EQ((*onDisk->songSaveData)[3].selected, TrackDifficulty::Easy);
    // The chosen values still answer for the game.
    EXPECT_EQ(chosen.SelectedSong(), "song3");
    EXPECT_EQ(chosen.CurrentSongSelectedDifficulty(), TrackDifficulty::Hard);
    EXPECT_EQ(chosen.SelectedTheme(), 3);
}

TEST_F(ChosenPlayTest, AChoiceThePlayerMakesTakesOverAndARefusedOneDoesNot) {
    const struct {
        const char* what;
        std::function<bool()> write;
        bool endsSong;   // the chosen song and difficulty give way
        bool endsTheme;  // the chosen theme gives way
    } table[] = {
        {"an owned song selected", [&] { return chosen.SetSelectedSong("song4"); }, true, false},
        {"a song not owned", [&] { return chosen.SetSelectedSong("song1"); }, false, false},
        {"a song bought", [&] { return chosen.BuySong(Track(1)) == Purchase::Bought; }, true, false},
        {"a song too dear",
         [&] {
             // Too few coins for the song that the row before bought with 1000; the next row
             // starts from the baseline again.
             store->saveData.coins = 10;
             return chosen.BuySong(Track(1)) == Purchase::Bought;
         },
         false, false},
        {"an open difficulty",
         [&] { return chosen.SetSelectedDifficultyForSong("song0", TrackDifficulty::Normal); }, true, false},
        {"a difficulty not open",
         [&] { return chosen.SetSelectedDifficultyForSong("song0", TrackDifficulty::Hard); }, false, false},
        {"an owned theme", [&] { return chosen.SetSelectedTheme(2); }, false, true},
        {"a theme not owned", [&] { return chosen.SetSelectedTheme(4); }, false, false},
    };
    for (const auto& row : table) {
        store->saveData = baseline;
        Choose();
        const bool accepted = row.write();
        // Each accepted row ends either the song choice or the theme choice, so a write is
        // accepted exactly when one of the two flags is set.
        EXPECT_EQ(accepted, row.endsSong || row.endsTheme) << row.what;
        EXPECT_EQ(chosen.song.empty(), row.endsSong) << row.what;
        EXPECT_EQ(chosen.difficulty.has_value(), !row.endsSong) << row.what;
        EXPECT_EQ(chosen.theme.has_value(), !row.endsTheme) << row.what;
        // With the choice gone the answer comes from the store again, otherwise it is still the
        // chosen song.
        EXPECT_EQ(chosen.SelectedSong(), row.endsSong ? store->SelectedSong() : "song3") << row.what;
        EXPECT_EQ(chosen.SelectedTheme(), row.endsTheme ? store->SelectedTheme() : 3) << row.what;
        // No row writes song3, so finding it in the store would mean the chosen value had leaked.
        EXPECT_NE(store->SelectedSong(), "song3") << row.what;
    }
}

TEST_F(ChosenPlayTest, ListenersOfTheStoreAlreadySeeThePlayersChoice) {
    // Empty until the listener runs, so the comparison below also fails when the event is never
    // raised.
    std::optional<TrackDifficulty> seen;
    chosen.OnSongDataUpdated().Add([&] { seen = chosen.CurrentSongSelectedDifficulty(); });
    // Unlocked directly in the store, because a purchase through the chosen play would already end
    // the choice this test needs in force.
    store->GetSongData("song3")->unlocked = true;
    ASSERT_TRUE(chosen.SetSelectedDifficultyForSong("song3", TrackDifficulty::Normal));
    EXPECT_EQ(seen, TrackDifficulty::Normal);  // not the chosen Hard
    EXPECT_EQ(chosen.CurrentSongSelectedDifficulty(), TrackDifficulty::Normal);
}

}  // namespace
}  // namespace Mellop::Core::Testing
