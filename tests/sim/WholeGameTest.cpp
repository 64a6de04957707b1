// Whole games of the shipped songs, played headless by the autoplay bot through the real scene:
// the perfect bot completes every song on every difficulty without a drop (a song it cannot
// complete is too hard for a person too), and every song on Normal in the theme whose art keeps the
// catcher furthest from an edge; an idle player's Normal game ends at its first drop; a careless
// player lasts longer on Easy than on Normal; the perfect bot catches as much at 30 frames a second
// as at 60.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "ShippedSongs.h"
#include "app/SimulatedGame.h"
#include "core/GameSession.h"
#include "music/MusicManager.h"

namespace Mellop::Core {
namespace {

using Testing::ShippedSongs;

SimulationReport PlayGame(const std::string& song, TrackDifficulty difficulty, AutoplayStyle bot,
                          std::uint64_t seed = 1, const std::string& theme = {}) {
    SimulationOptions options;
    options.song = song;
    options.theme = theme;
    options.difficulty = difficulty;
    options.bot = bot;
    options.seed = seed;
    SimulatedGame game(options);
    return game.Play();
}

TEST(WholeGame, TheGameShipsSongs) {
    EXPECT_FALSE(ShippedSongs().empty());
}

using SongAndDifficulty = std::tuple<std::string, TrackDifficulty>;

class PerfectBot : public ::testing::TestWithParam<SongAndDifficulty> {};

TEST_P(PerfectBot, CompletesTheSongWithoutADrop) {
    const auto& [song, difficulty] = GetParam();
    const SimulationReport r = PlayGame(song, difficulty, AutoplayStyle{});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.song, song);
    EXPECT_EQ(r.difficulty, difficulty);
    EXPECT_TRUE(r.completedSong);
    EXPECT_TRUE(r.perfectSong);
    EXPECT_EQ(r.drops, 0);
    EXPECT_FALSE(r.gameOver);
    for (const RoundReport& round : r.rounds) {
        EXPECT_TRUE(round.perfect) << "round " << round.round + 1;
        EXPECT_GT(round.catches, 0) << "round " << round.round + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , PerfectBot,
    ::testing::Combine(::testing::ValuesIn(ShippedSongs()),
                       ::testing::Values(TrackDifficulty::Easy, TrackDifficulty::Normal,
                                         TrackDifficulty::Hard, TrackDifficulty::Comedy)),
    [](const auto& info) {
        return Testing::TestName(std::get<0>(info.param)) + "_" +
               std::string(TrackDifficultyNames[static_cast<std::size_t>(std::get<1>(info.param))]);
    });

class FrameRate : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameRate, ThePerfectBotCatchesAsMuchAt30FramesASecondAsAt60) {
    // The same Normal game at both rates: as many catchables fall and every note is caught. The
    // coins caught may differ: their lanes come from the shared generator, whose draws (lanes,
    // faces, spins) interleave differently when a frame spans twice the time.
    struct Run {
        SimulationReport report;
        int fallen = 0;
    };
    const auto play = [&](float framesPerSecond) {
        SimulationOptions options;
        options.song = GetParam();
        options.difficulty = TrackDifficulty::Normal;
        options.seed = 1;
        options.framesPerSecond = framesPerSecond;
        SimulatedGame game(options);
        Run run{game.Play(), 0};
        run.fallen = game.bot().catchablesSeen();
        return run;
    };
    const Run fast = play(60.0f);
    const Run slow = play(30.0f);
    for (const Run* run : {&fast, &slow}) {
        ASSERT_FALSE(run->report.timedOut);
        EXPECT_TRUE(run->report.completedSong);
        EXPECT_EQ(run->report.drops, 0);
    }
    EXPECT_EQ(slow.fallen, fast.fallen);
    EXPECT_EQ(slow.report.catches - slow.report.coins, fast.report.catches - fast.report.coins);
}

INSTANTIATE_TEST_SUITE_P(, FrameRate, ::testing::ValuesIn(ShippedSongs()),
                         [](const auto& info) { return Testing::TestName(info.param); });

// The Dino's tail reaches 1.1 units right of its middle, further than any other theme's art, and
// the catcher keeps all of its art on screen: its drag stops 0.4 units short of where the plainer
// catchers go, which makes its glide to the rightmost lane the slowest.
class PerfectBotInTheWidestTheme : public ::testing::TestWithParam<std::string> {};

TEST_P(PerfectBotInTheWidestTheme, StillCatchesTheOuterLanesOnNormal) {
    ASSERT_TRUE(std::filesystem::exists("content/themes/Dino.json"));
    const SimulationReport r = PlayGame(GetParam(), TrackDifficulty::Normal, AutoplayStyle{}, 1, "Dino");
    ASSERT_FALSE(r.timedOut);
    EXPECT_TRUE(r.completedSong);
    EXPECT_TRUE(r.perfectSong);
    EXPECT_EQ(r.drops, 0);
}

INSTANTIATE_TEST_SUITE_P(, PerfectBotInTheWidestTheme, ::testing::ValuesIn(ShippedSongs()),
                         [](const auto& info) { return Testing::TestName(info.param); });

TEST(IdleBot, ANormalGameEndsAtItsFirstDrop) {
    // The catcher stands in the middle: the first note off it is the first drop, and on Normal a
    // drop costs more than the start energy.
    for (const std::string& song : ShippedSongs()) {
        SCOPED_TRACE(song);
        const SimulationReport r =
            PlayGame(song, TrackDifficulty::Normal, AutoplayStyle{AutoplayStyle::Mode::Idle});
        ASSERT_FALSE(r.timedOut);
        EXPECT_TRUE(r.gameOver);
        EXPECT_FALSE(r.completedSong);
        EXPECT_EQ(r.drops, 1);
        EXPECT_EQ(r.energy, 0.0f);
        EXPECT_EQ(r.rounds.size(), 1u);
    }
}

TEST(RandomMissBot, SurvivesLongerOnEasyThanOnNormal) {
    const std::string song = ShippedSongs().front();
    // One catchable in ten let fall: on Easy a drop costs what five catches bring back, on Normal
    // twenty.
    const AutoplayStyle careless{AutoplayStyle::Mode::RandomMiss, 0.1f};
    const SimulationReport easy = PlayGame(song, TrackDifficulty::Easy, careless, 7);
    const SimulationReport normal = PlayGame(song, TrackDifficulty::Normal, careless, 7);
    ASSERT_FALSE(easy.timedOut);
    ASSERT_FALSE(normal.timedOut);
    EXPECT_TRUE(normal.gameOver);
    EXPECT_GT(easy.frames, normal.frames);
    EXPECT_GT(easy.rounds.size(), normal.rounds.size());
    EXPECT_GT(easy.catches, normal.catches);
    EXPECT_GT(easy.drops, normal.drops);
}

}  // namespace
}  // namespace Mellop::Core
