// The game end screen: what a result awards and when it reaches the file, the present threshold,
// the unlock message, and the stars (their fill and next target, their climb to a new best at any
// frame rate).
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "results/EndScreenStar.h"
#include "results/GameEndScreen.h"
#include "results/PresentScreen.h"
#include "results/ResultsFixture.h"
#include "ui/UiManager.h"

namespace Mellop::Core::Testing {
namespace {

// A game ended with this result on the loaded song at `difficulty`, whose stored best is `best`.
void EndGame(ResultsFixture& f, TrackDifficulty difficulty, int best, int score, bool completed,
             bool perfect) {
    Save::SongSaveData& entry = f.entry();
    entry.selected = difficulty;
    SaveSystem::SetCurrentTrackHighScore(difficulty, best);
    f.g().session->score = score;
    f.g().session->completedSong = completed;
    f.g().session->perfectSong = perfect;
    f.g().manager->OnShowEndScreen.Raise();
}

// The rating the five stars show: a full star counts 1, the others their fill.
float Shown(const GameEndScreen& end) {
    float r = 0.0f;
    for (const EndScreenStar* s : end.endScreenStars) {
        r += s->full() ? 1.0f : s->fill();
    }
    return r;
}

TEST(GameEndScreen, ThePresentOpensFromTheThresholdOn) {
    struct Case {
        int score;
        bool present;
    };
    for (const Case c : {Case{99, false}, Case{100, true}, Case{2500, true}}) {
        SCOPED_TRACE(c.score);
        ResultsFixture f;
        ASSERT_TRUE(f.ReachHome());
        EndGame(f, TrackDifficulty::Easy, 0, c.score, false, false);
        f.Seconds(1.0f);
        EXPECT_EQ(f.g().results.presentScreen->screenActive(), c.present);
        EXPECT_EQ(f.g().ui.screens->presentScreenOpen, c.present);
    }
}

TEST(GameEndScreen, OnlyAScoreAboveTheBestIsANewBest) {
    struct Case {
        int score;
        bool newBest;
    };
    for (const Case c : {Case{90, false}, Case{91, true}}) {
        SCOPED_TRACE(c.score);
        ResultsFixture f;
        ASSERT_TRUE(f.ReachHome());
        GameEndScreen& end = *f.g().results.endScreen;
        EndGame(f, TrackDifficulty::Easy, 90, c.score, false, false);
        EXPECT_EQ(end.shownBest(), c.score);
        f.Frames(1);
        const float before = Shown(end);
        bool blinked = false;
        f.RunFor(
            [&] {
                blinked = blinked || !end.bestShowing();
                return false;
            },
            1.5f);
        EXPECT_EQ(blinked, c.newBest) << "a new best blinks";
        EXPECT_EQ(f.entry().GetDifficultyData(TrackDifficulty::Easy).best, c.score);
        EXPECT_EQ(f.EntryOnDisk()->bestEasy, c.score);
        EXPECT_EQ(Shown(end) > before + 1e-4f, c.newBest) << "only a new best climbs";
    }
}

// Everything a result awards is on disk in the frame the end screen is asked for, before any
// overlay waits on the player; the unlock message shows the first time only.
TEST(GameEndScreen, TheAwardsAreSavedBeforeTheFirstWaitAndTheUnlockShowsOnce) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    GameEndScreen& end = *f.g().results.endScreen;
    EndGame(f, TrackDifficulty::Normal, 0, 320, true, false);

    const std::optional<Save::SongSaveData> saved = f.EntryOnDisk();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->best, 320);
    EXPECT_TRUE(saved->hasCompleted);
    EXPECT_TRUE(saved->unlockedHard);
    EXPECT_EQ(end.message(), GameEndScreen::HardUnlockedTerm);
    f.Frames(1);
    EXPECT_TRUE(end.completeOverlay->activeSelf());
    EXPECT_FALSE(end.perfectOverlay->activeSelf());
    f.Seconds(2.0f);
    EXPECT_TRUE(end.completeScreenOpen) << "the overlay waits for the player";

    end.CloseCompleteOverlay();
    f.Seconds(0.5f);
    EXPECT_FALSE(end.completeOverlay->activeSelf());
    EndGame(f, TrackDifficulty::Normal, 320, 330, true, true);
    EXPECT_EQ(end.message(), "") << "Hard is open already";
    f.Frames(1);
    EXPECT_TRUE(end.perfectOverlay->activeSelf()) << "a perfect song shows the perfect overlay only";
    EXPECT_FALSE(end.completeOverlay->activeSelf());
    const std::optional<Save::SongSaveData> again = f.EntryOnDisk();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->hasPerfected);
    EXPECT_EQ(again->best, 330);
}

// Star i for a rating r: full from r >= i; the star after the whole part of r shows the part
// earned and the next target; a whole-number rating shows no target on any star.
// A game over soon after a completed song with a new best: the last screen's blinks stop, so the
// song-complete caption stays hidden and the best shows, however the blink stood when it stopped.
TEST(GameEndScreen, AGameOverStopsTheBlinksOfTheCompletedSongBeforeIt) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    GameEndScreen& end = *f.g().results.endScreen;
    EndGame(f, TrackDifficulty::Easy, 0, 50, true, false);
    f.Seconds(0.5f);
    end.CloseCompleteOverlay();
    f.Seconds(1.13f);  // both blinks under way
    EndGame(f, TrackDifficulty::Easy, 50, 20, false, false);
    for (int k = 0; k < 30; ++k) {
        f.Seconds(0.1f);
        ASSERT_FALSE(end.songCompleteText->gameObject().activeSelf()) << "after " << k << " tenths";
        ASSERT_TRUE(end.bestShowing()) << "after " << k << " tenths";
    }
}

TEST(EndScreenStar, FillAndNextTargetByRating) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    struct Case {
        float rating;
        int star;
        bool full;
        float fill;
        const char* target;
    };
    const Case cases[] = {
        {2.133f, 3, false, 0.133f, "250"}, {3.5f, 4, false, 0.5f, "250"},   {3.5f, 5, false, 0.0f, ""},
        {2.0f, 2, true, 0.0f, ""},         {2.0f, 3, false, 0.0f, ""},      {2.0f, 4, false, 0.0f, ""},
        {3.0f, 4, false, 0.0f, ""},        {0.0f, 1, false, 0.0f, ""},      {0.01f, 1, false, 0.01f, "250"},
        {5.0f, 5, true, 0.0f, ""},         {4.99f, 5, false, 0.99f, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rating) + " star " + std::to_string(c.star));
        EndScreenStar& star = *f.g().results.endScreen->endScreenStars[static_cast<std::size_t>(c.star - 1)];
        star.SetStatus(c.star, c.rating, 250, true, false);
        EXPECT_EQ(star.full(), c.full);
        if (!c.full) {
            EXPECT_NEAR(star.fill(), c.fill, 1e-4);
        }
        EXPECT_EQ(star.target(), c.target);
    }
    EndScreenStar& hidden = *f.g().results.endScreen->endScreenStars[2];
    hidden.SetStatus(3, 2.5f, 250, false, false);
    EXPECT_EQ(hidden.target(), "") << "the target shows only when asked";
}

class StarClimbAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(StarClimbAtFrameRate, TheStarsClimbToTheNewBestInTwoSeconds) {
    ResultsFixture f(GetParam());
    ASSERT_TRUE(f.ReachHome());
    GameEndScreen& end = *f.g().results.endScreen;
    const TrackData& song = *f.g().music.manager->track();
    int next = 0;
    const float p0 = song.GetRatingPercent(TrackDifficulty::Easy, 40, next);
    const float p1 = song.GetRatingPercent(TrackDifficulty::Easy, 99, next);
    ASSERT_LT(std::floor(p0), std::floor(p1)) << "the climb passes a whole star";
    EndGame(f, TrackDifficulty::Easy, 40, 99, false, false);
    f.Frames(1);
    const auto shown = [&end] { return Shown(end); };
    EXPECT_NEAR(shown(), p0, 1e-3) << "the stars start at the old best";
    f.Seconds(1.0f);
    if (GetParam() == 30) {
        f.driver.Hitch(0.3f);  // a stall in the middle of the climb
        f.Frames(1);
    }
    EXPECT_GT(shown(), p0 + 0.01f);
    EXPECT_LT(shown(), p1 - 0.01f);
    f.Seconds(1.5f);
    EXPECT_NEAR(shown(), p1, 1e-3) << "the climb ends at the new best";
    const int whole = static_cast<int>(std::floor(p1));
    EXPECT_EQ(end.endScreenStars[static_cast<std::size_t>(whole)]->target(), std::to_string(next));
}

// A new best of exactly three stars' score: three full stars and no next target, during the climb's
// last frames and after it.
TEST_P(StarClimbAtFrameRate, ANewBestOfExactlyThreeStarsShowsNoNextTarget) {
    ResultsFixture f(GetParam());
    ASSERT_TRUE(f.ReachHome());
    GameEndScreen& end = *f.g().results.endScreen;
    const TrackData& song = *f.g().music.manager->track();
    const int three = song.GetStarRatingAmount(TrackDifficulty::Easy, 3);
    int next = 0;
    ASSERT_FLOAT_EQ(song.GetRatingPercent(TrackDifficulty::Easy, three, next), 3.0f);
    EndGame(f, TrackDifficulty::Easy, three / 2, three, false, false);
    // The score earns the present; the player has closed it.
    ASSERT_TRUE(f.RunFor([&] { return f.g().ui.screens->presentScreenOpen; }, 2.0f));
    f.g().ui.screens->presentScreenOpen = false;
    f.Seconds(2.0f);
    f.driver.Hitch(0.5f);
    f.Frames(1);
    f.Seconds(1.5f);
    EXPECT_EQ(end.stars(), 3);
    for (std::size_t k = 0; k < end.endScreenStars.size(); ++k) {
        SCOPED_TRACE("star " + std::to_string(k + 1));
        EXPECT_EQ(end.endScreenStars[k]->full(), k < 3);
        EXPECT_EQ(end.endScreenStars[k]->target(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StarClimbAtFrameRate, ::testing::Values(20, 30, 60, 144));

}  // namespace
}  // namespace Mellop::Core::Testing
