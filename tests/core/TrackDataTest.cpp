/*
 * Checks the lookups TrackData and Stem make by difficulty, energy track and platform. Each entry
 * holds a distinct value, so a lookup that picks the wrong field shows up as a wrong result.
 */
#include <gtest/gtest.h>

#include "core/TrackData.h"
#include "platform/Errors.h"

using namespace Mellop::Core;

TEST(TrackData, PitchListIsACopyOfTheSelectedDifficulty) {
    TrackData track;
    track.pitchListEasy = {1.0f};
    track.pitchList = {1.0f, 1.1f};
    track.pitchListHard = {1.0f, 1.2f, 1.3f};
    track.pitchListComedy = {2.0f};
    EXPECT_EQ(track.GetPitchList(TrackDifficulty::Easy), track.pitchListEasy);
    EXPECT_EQ(track.GetPitchList(TrackDifficulty::Hard), track.pitchListHard);
    EXPECT_EQ(track.GetPitchList(TrackDifficulty::Comedy), track.pitchListComedy);
    std::vector<float> pitches = track.GetPitchList(TrackDifficulty::Normal);
    // Changing the returned list must leave the track's own list as it was.
    pitches[0] = 9.0f;
    EXPECT_EQ(track.pitchList[0], 1.0f);

    // The easy list held one pitch until here; MakeEasy replaces it with the normal list's two.
    track.MakeEasy();
    EXPECT_EQ(track.pitchListEasy, track.pitchList);
}

TEST(TrackData, StemEnergyByEnergyTrack) {
    const Stem stem{"", 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    // Indices 0 to 5 pick the six energies in order; one outside that range, negative or too
    // large, falls back to the first, 0.1.
    const std::pair<int, float> cases[] = {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {3, 0.4f}, {4, 0.5f},
                                           {5, 0.6f}, {6, 0.1f}, {9, 0.1f}, {-1, 0.1f}};
    for (const auto& [track, energy] : cases) {
        EXPECT_EQ(stem.GetEnergy(track), energy) << track;
    }
}

TEST(TrackData, IdentifiersByPlatformAndDifficulty) {
    TrackData track;
    // The four entries are in the order easy, normal, hard, comedy. Passing true to the lookups
    // below picks the apple set, false the google one.
    track.gameCenterData.apple.leaderboard = {"a-e", "a-n", "a-h", "a-c"};
    track.gameCenterData.google.leaderboard = {"g-e", "g-n", "g-h", "g-c"};
    track.gameCenterData.google.completeAchievement.hard = "g-done-h";
    track.gameCenterData.apple.perfectAchievement.comedy = "a-perfect-c";
    EXPECT_EQ(track.GetLeaderboardID(TrackDifficulty::Normal, true), "a-n");
    EXPECT_EQ(track.GetLeaderboardID(TrackDifficulty::Easy, false), "g-e");
    EXPECT_EQ(track.GetLeaderboardID(TrackDifficulty::Comedy), "g-c");  // the desktop stands in for Android
    EXPECT_EQ(track.GetCompletedAchievementID(TrackDifficulty::Hard, false), "g-done-h");
    EXPECT_EQ(track.GetPerfectAchievementID(TrackDifficulty::Comedy, true), "a-perfect-c");
    // Caught by hand because EXPECT_THROW would check only the type, not the parameter name and
    // value the error carries.
    try {
        track.GetLeaderboardID(static_cast<TrackDifficulty>(-1), true);
        FAIL() << "no error";
    } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.Parameter(), "trackDifficulty");
        EXPECT_EQ(e.Value(), -1);
    }
}
