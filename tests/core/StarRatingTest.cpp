/*
 * Checks how a score turns into stars. Each of the five stars has a threshold, the five-star score
 * of the chosen difficulty times that star's fraction in a table, and the whole-star rating, the
 * fractional rating and the next target all follow from those thresholds. Most tests pass the
 * table in, so they need no registry; one leaves it out and loads a MasterManager to supply it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/MasterManager.h"
#include "core/TrackData.h"
#include "platform/Errors.h"

using namespace Mellop::Core;

namespace {
const std::vector<float> DefaultStars{0.01f, 0.2f, 0.5f, 0.7f, 0.9f};

TrackData SongWithFiveStarScore(int normal) {
    TrackData track;
    track.assetName = "fixture";
    track.normalFiveStarScore = normal;
    return track;
}
}  // namespace

TEST(StarRating, DefaultThresholdsOfAFiveHundredSong) {
    const TrackData track = SongWithFiveStarScore(500);
    // Star n takes entry n - 1 of the table: star 1 costs 500 * 0.01 = 5 and star 4 costs 500 *
    // 0.7 = 350. Rating 0 has no entry and costs 0.
    const int expected[] = {0, 5, 100, 250, 350, 450};
    for (int rating = 0; rating <= 5; ++rating) {
        EXPECT_EQ(track.GetStarRatingAmount(TrackDifficulty::Normal, rating, DefaultStars), expected[rating]);
    }
}

TEST(StarRating, AScoreOnAThresholdEarnsItsStarOnePointLessDoesNot) {
    const TrackData track = SongWithFiveStarScore(500);
    const std::pair<int, int> cases[] = {{0, 0},   {4, 0},   {5, 1},   {99, 1},  {100, 2}, {249, 2},
                                         {250, 3}, {349, 3}, {350, 4}, {449, 4}, {450, 5}, {100000, 5}};
    for (const auto& [score, stars] : cases) {
        EXPECT_EQ(track.GetStarRating(TrackDifficulty::Normal, score, DefaultStars), stars) << score;
    }
}

TEST(StarRating, ThresholdsRoundHalvesToEven) {
    // A half is exact in binary, so odd scores give true ties: 5 * 0.5 = 2.5 goes down to 2, while
    // 7 * 0.5 = 3.5 goes up to 4.
    const std::vector<float> halves{0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const std::pair<int, int> cases[] = {{5, 2}, {7, 4}, {9, 4}, {11, 6}, {3, 2}};  // 2.5, 3.5, 4.5, 5.5, 1.5
    for (const auto& [fiveStar, threshold] : cases) {
        EXPECT_EQ(SongWithFiveStarScore(fiveStar).GetStarRatingAmount(TrackDifficulty::Normal, 1, halves),
                  threshold)
            << fiveStar;
    }
}

TEST(StarRating, EachDifficultyUsesItsOwnFiveStarScore) {
    TrackData track;
    track.easyFiveStarScore = 100;
    track.normalFiveStarScore = 200;
    track.hardFiveStarScore = 300;
    track.comedyFiveStarScore = 400;
    const std::pair<TrackDifficulty, int> cases[] = {{TrackDifficulty::Easy, 90},
                                                     {TrackDifficulty::Normal, 180},
                                                     {TrackDifficulty::Hard, 270},
                                                     {TrackDifficulty::Comedy, 360}};
    for (const auto& [difficulty, fiveStars] : cases) {
        EXPECT_EQ(track.GetStarRatingAmount(difficulty, 5, DefaultStars), fiveStars);
    }
}

// The rating is the stars earned plus the share of the way to the next threshold: 300 has three
// stars at 250 and is 50 of the 100 points towards 350, so 3.5. With five stars there is no next
// threshold, and next becomes 0.
TEST(StarRating, RatingPercent) {
    const TrackData track = SongWithFiveStarScore(500);
    const struct {
        int score;
        float rating;
        int next;
    } cases[] = {
        {300, 3.5f, 350},  // between 250 and 350
        {0, 0.0f, 5},      // below the first star
        {3, 0.6f, 5},     {250, 3.0f, 350}, {449, 4.99f, 450}, {450, 5.0f, 0}, {9999, 5.0f, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a call that leaves it unwritten fails the check
        // below.
        int next = -1;
        EXPECT_NEAR(track.GetRatingPercent(TrackDifficulty::Normal, c.score, next, DefaultStars), c.rating,
                    1e-5f)
            << c.score;
        EXPECT_EQ(next, c.next) << c.score;
    }
}

// All five thresholds are 0, so even a score of 0 reaches the last one. There is no distance
// between thresholds to divide by, yet the rating must be exactly 5.
TEST(StarRating, AFiveStarScoreOfZeroGivesFiveStarsToEveryScore) {
    const TrackData track = SongWithFiveStarScore(0);
    for (int score : {0, 1, 500}) {
        EXPECT_EQ(track.GetStarRating(TrackDifficulty::Normal, score, DefaultStars), 5);
        int next = -1;
        EXPECT_EQ(track.GetRatingPercent(TrackDifficulty::Normal, score, next, DefaultStars), 5.0f);
        EXPECT_EQ(next, 0);
    }
}

TEST(StarRating, ReadsTheRegistryTableWhenNoneIsGiven) {
    MasterManager registry;
    registry.gameData.starRatings = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    const TrackData track = SongWithFiveStarScore(1000);
    EXPECT_EQ(track.GetStarRatingAmount(TrackDifficulty::Normal, 5), 500);
    EXPECT_EQ(track.GetStarRating(TrackDifficulty::Normal, 499), 4);
    int next = 0;
    // 150 lies halfway between the thresholds 100 and 200, hence 1.5 with 200 as the next target.
    EXPECT_NEAR(track.GetRatingPercent(TrackDifficulty::Normal, 150, next), 1.5f, 1e-5f);
    EXPECT_EQ(next, 200);
}

TEST(StarRating, ABadDifficultyNamesTheParameter) {
    const TrackData track;
    const auto bad = static_cast<TrackDifficulty>(4);
    // Rating 0 costs 0 for a valid difficulty, but a bad one must still throw there.
    for (int rating : {0, 3}) {
        try {
            track.GetStarRatingAmount(bad, rating, DefaultStars);
            FAIL() << "no error";
        } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.Parameter(), "selected");
            EXPECT_EQ(e.Value(), 4);
        }
    }
    EXPECT_THROW(track.GetStarRating(bad, 10, DefaultStars), Mellop::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(track.GetPitchList(bad), Mellop::Platform::ArgumentOutOfRangeError);
}
