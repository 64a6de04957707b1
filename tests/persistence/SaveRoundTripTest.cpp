/*
 * Checks that a record survives SaveFile::Encode followed by decoding, and that
 * SongSaveData::GetDifficultyData picks the right members. RoundTrip does the encoding and
 * decoding in memory, without touching the disk, and the tests compare its result with the record
 * they put in. The records cover absent against empty values, repeated texts, numeric limits and
 * lists of several lengths.
 */
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "persistence/SaveFile.h"
#include "platform/Errors.h"
#include "platform/Log.h"

using Mellop::Core::SaveFile;
using Mellop::Core::TrackDifficulty;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Core::Save::SongSaveData;
using Mellop::Platform::LogCapture;

namespace {

PlayerSaveData RoundTrip(const PlayerSaveData& d) {
    const std::vector<std::uint8_t> bytes = SaveFile::Encode(d);
    std::string error;
    std::optional<PlayerSaveData> back = SaveFile::TryDecode(bytes, error);
    EXPECT_TRUE(back.has_value()) << error;
    // A failed decode is already reported by the line above. The default record lets the calling
    // test go on instead of reading an empty optional.
    return back.value_or(PlayerSaveData{});
}

}  // namespace

TEST(SaveRoundTrip, AFullRecordWithSeveralSongsComesBackEqual) {
    const PlayerSaveData d = Mellop::Test::FullRecord();
    const PlayerSaveData back = RoundTrip(d);
    EXPECT_EQ(back, d);
    ASSERT_TRUE(back.songSaveData.has_value());
    EXPECT_EQ(back.songSaveData->size(), 5u);
    // The second song is the one with the largest 32-bit score and the Comedy selection, so it
    // tests the position in the list as well as the values.
    EXPECT_EQ((*back.songSaveData)[1].bestComedy, 2147483647);
    EXPECT_EQ((*back.songSaveData)[1].selected, TrackDifficulty::Comedy);
}

TEST(SaveRoundTrip, AbsentAndEmptyStringsAndListsStayApart) {
    PlayerSaveData constructed;  // no lists, selectedIcon absent, selectedSong empty
    PlayerSaveData back = RoundTrip(constructed);
    EXPECT_FALSE(back.selectedIcon.has_value());
    ASSERT_TRUE(back.selectedSong.has_value());
    EXPECT_EQ(*back.selectedSong, "");
    EXPECT_FALSE(back.unlockedThemeList.has_value());
    EXPECT_FALSE(back.songSaveData.has_value());
    EXPECT_EQ(back, constructed);

    // Each of the four members takes the opposite state: absent becomes empty and empty becomes
    // absent. Reading either state as the other would fail one of the two halves.
    PlayerSaveData flipped;
    flipped.selectedIcon = "";
    flipped.selectedSong = std::nullopt;
    // emplace makes the list present with no entries, which is not the same as leaving it absent.
    flipped.unlockedThemeList.emplace();
    flipped.songSaveData.emplace();
    back = RoundTrip(flipped);
    ASSERT_TRUE(back.selectedIcon.has_value());
    EXPECT_EQ(*back.selectedIcon, "");
    EXPECT_FALSE(back.selectedSong.has_value());
    ASSERT_TRUE(back.unlockedThemeList.has_value());
    EXPECT_TRUE(back.unlockedThemeList->empty());
    ASSERT_TRUE(back.songSaveData.has_value());
    EXPECT_TRUE(back.songSaveData->empty());
}

TEST(SaveRoundTrip, SharedAndRepeatedTextsAndAwkwardValuesSurvive) {
    PlayerSaveData d;
    // The same text in many places is written once and referenced after.
    d.selectedSong = "ode";
    d.selectedIcon = "ode";
    // The escapes are UTF-8 bytes, two for one accented letter, so the byte length is larger than
    // the number of characters. The letter t ends each escape before it, as it is not a hex digit.
    d.unlockedThemeList =
        std::vector<std::string>{"Catchable20", "Catchable20", "ode", "\xC3\xA9t\xC3\xA9 \"quoted\""};
    d.songSaveData = std::vector{Mellop::Test::Song("ode", "ode"), Mellop::Test::Song("ode", "")};
    d.latencyCompensation = -0.0f;
    d.touchMultiplier = 3.4028235e38f;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has
    // no direct literal.
    d.coins = -2147483647 - 1;
    EXPECT_EQ(RoundTrip(d), d);

    // Lists that cross the growth steps of their spare capacity (4, 8, 16 ...) and a long text.
    for (std::size_t n : {1u, 3u, 4u, 5u, 8u, 9u, 300u}) {
        PlayerSaveData many;
        // The lists start absent and must be made present before push_back can reach them.
        many.unlockedThemeList.emplace();
        many.songSaveData.emplace();
        for (std::size_t i = 0; i < n; ++i) {
            many.unlockedThemeList->push_back("theme" + std::to_string(i));
            many.songSaveData->push_back(Mellop::Test::Song("song" + std::to_string(i), std::string(i, 'x')));
        }
        EXPECT_EQ(RoundTrip(many), many) << n << " entries";
    }
}

TEST(SaveRoundTrip, DecodingGoodBytesLogsNothing) {
    const std::vector<std::uint8_t> bytes = SaveFile::Encode(Mellop::Test::FullRecord());
    // Capturing starts after the encoding, so only lines logged by Decode count.
    LogCapture log;
    EXPECT_TRUE(SaveFile::Decode(bytes).has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SongSaveData, DifficultyViewReadsTheMembersOfEachDifficulty) {
    // The flags and scores differ between difficulties, so a view that read a neighbour's member
    // would not match its row.
    SongSaveData s;
    s.unlocked = true;
    s.unlockedComedy = true;
    s.hasCompletedEasy = true;
    s.hasCompleted = true;  // set by the Easy completion too
    s.hasPerfectedHard = true;
    s.hasPerfectedComedy = true;
    s.best = 10;
    s.bestEasy = 20;
    s.bestHard = 30;
    s.bestComedy = 40;
    s.selected = TrackDifficulty::Hard;
    using D = SongSaveData::DifficultyData;
    // Each view lists unlocked, completed, perfected, best score and selection. Easy and Normal
    // share the one unlocked flag, while Hard and Comedy have their own. The selection belongs to
    // the song, so it is Hard in all four rows.
    const struct {
        TrackDifficulty difficulty;
        D view;
    } table[] = {
        {TrackDifficulty::Easy, {true, true, false, 20, TrackDifficulty::Hard}},
        {TrackDifficulty::Normal, {true, true, false, 10, TrackDifficulty::Hard}},
        {TrackDifficulty::Hard, {false, false, true, 30, TrackDifficulty::Hard}},
        {TrackDifficulty::Comedy, {true, false, true, 40, TrackDifficulty::Hard}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(s.GetDifficultyData(row.difficulty), row.view) << static_cast<int>(row.difficulty);
    }
}

TEST(SongSaveData, DifficultyOutsideTheFourFailsNamingTheParameter) {
    const SongSaveData s;
    // The values just below and just above the range, and one far beyond it.
    for (int bad : {-1, 4, 99}) {
        try {
            s.GetDifficultyData(static_cast<TrackDifficulty>(bad));
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            FAIL() << "no error for " << bad;
        } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.Parameter(), "trackDifficulty");
            EXPECT_EQ(e.Value(), bad);
        }
    }
}
