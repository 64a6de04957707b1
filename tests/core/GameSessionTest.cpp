/*
 * Runs GameSession inside a RoundScene, whose fakes record the events, screens, effects, sounds,
 * pulses and coin increments that a call gives off. Each case builds a new scene and calls
 * StartUp, then arranges session fields, difficulty or music position, calls one or two session
 * methods and compares both the fields and the recordings. Settings and stored options are changed
 * before StartUp, difficulty and music position after it. Energy ties the tests together: scoring
 * raises it, a drop lowers it, and reaching zero ends the round.
 */
#include "core/GameSession.h"

#include <gtest/gtest.h>

#include "core/RoundFakes.h"
#include "platform/Errors.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;

TEST(GameSession, InitSessionStartsTheRound) {
    RoundScene round;
    round.StartUp();
    // These fields are moved away from their starting values first, so a field that InitSession
    // forgot to reset would show up below.
    round.session->score = 40;
    round.session->level = 3;
    round.session->perfectSong = false;
    round.session->completedSong = true;
    round.session->perfectRoundCount = 2;
    round.session->InitSession();
    EXPECT_EQ(round.session->score, 0);
    EXPECT_EQ(round.session->level, 1);
    EXPECT_EQ(round.session->energy, 0.3f);
    EXPECT_TRUE(round.session->GameActive);
    EXPECT_TRUE(round.session->perfectSong);
    EXPECT_FALSE(round.session->completedSong);
    EXPECT_EQ(round.session->perfectRoundCount, 0);
    EXPECT_EQ(round.session->perfectRounds, std::vector<bool>(3, true));  // one per Normal round
    // StartUp leaves nothing in the event list, so these three come from the explicit InitSession
    // call, and their order is part of the check.
    EXPECT_EQ(round.events, (std::vector<std::string>{"OnScoreChange", "OnEnergyChange", "OnLevelChange"}));
    EXPECT_EQ(round.store.plays, 2);  // start-up counted one too
}

TEST(GameSession, EnergyGainAndLossByDifficulty) {
    const struct {
        TrackDifficulty difficulty;
        float afterCatch;
        // Continues from afterCatch within the same round: Easy goes 0.5 + 0.03 = 0.53, then loses
        // 0.1; the others go 0.5 + 0.02 = 0.52, then lose 0.4.
        float afterDrop;
    } cases[] = {
        {TrackDifficulty::Easy, 0.53f, 0.43f},
        {TrackDifficulty::Normal, 0.52f, 0.12f},
        {TrackDifficulty::Hard, 0.52f, 0.12f},
        {TrackDifficulty::Comedy, 0.52f, 0.12f},
    };
    for (const auto& c : cases) {
        RoundScene round;
        // Half a bar leaves room for a full Normal loss. From the usual 0.3 the result would be
        // cut off at zero and hide the size of the loss.
        round.settings->startEnergy = 0.5f;
        round.settings->energyGainPerCatchEasy = 0.03f;  // apart from the others, to tell them apart
        round.StartUp();
        // Set after StartUp, so the energy rule has to look at the difficulty when points or drops
        // arrive, not once at the start.
        GameManager::currentDifficulty = c.difficulty;
        // Seven points in one call give one energy gain; the gain is per call, not per point.
        round.session->AddScore(7);
        EXPECT_FLOAT_EQ(round.session->energy, c.afterCatch) << static_cast<int>(c.difficulty);
        EXPECT_EQ(round.session->score, 7);
        round.session->Drop();
        // Subtracting leaves a small result that carries the rounding error of larger numbers, so
        // a fixed tolerance is used instead of the tighter EXPECT_FLOAT_EQ.
        EXPECT_NEAR(round.session->energy, c.afterDrop, 1e-6f) << static_cast<int>(c.difficulty);
        EXPECT_TRUE(round.screens.requested.empty());
    }
}

TEST(GameSession, TheFirstNormalDropFromTheStartEnergyEndsTheRoundAndEasyLeavesAFifth) {
    for (TrackDifficulty difficulty : {TrackDifficulty::Normal, TrackDifficulty::Easy}) {
        RoundScene round;
        round.StartUp();
        GameManager::currentDifficulty = difficulty;
        round.session->Drop();
        if (difficulty == TrackDifficulty::Normal) {
            // 0.3 - 0.4 would be -0.1; the energy is cut off at exactly zero, so an exact
            // comparison works. Easy takes 0.1 and keeps the round alive.
            EXPECT_EQ(round.session->energy, 0.0f);
            EXPECT_FALSE(round.session->GameActive);
            EXPECT_EQ(round.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
            // The energy event comes last: listeners for the end of the round run before those for
            // the energy are told that it reached zero.
            EXPECT_EQ(round.events, (std::vector<std::string>{"OnDrop", "OnGameOver", "OnShowEndScreen",
                                                              "OnEnergyChange"}));
        } else {
            EXPECT_NEAR(round.session->energy, 0.2f, 1e-6f);
            EXPECT_TRUE(round.session->GameActive);
            EXPECT_TRUE(round.screens.requested.empty());
        }
    }
}

TEST(GameSession, EnergyStaysWithinTheBar) {
    RoundScene round;
    round.StartUp();
    // Starts at the upper limit, so the gain of the next score has to be discarded.
    round.session->energy = 1.0f;
    round.session->AddScore(1);
    EXPECT_EQ(round.session->energy, 1.0f);

    round.session->energy = 0.05f;  // Easy: the next drop ends it
    round.session->Drop();
    EXPECT_EQ(round.session->energy, 0.0f);
    EXPECT_EQ(round.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
}

// No bounce gives 1, one bounce 6, and two or more 11, so five bounces pay no more than two. Coins
// follow the same steps as points.
TEST(GameSession, BounceMultipliersOfPointsAndCoins) {
    const struct {
        int bounces;
        int points;
        int coins;
    } cases[] = {{0, 1, 1}, {1, 6, 6}, {2, 11, 11}, {3, 11, 11}, {5, 11, 11}};
    for (const auto& c : cases) {
        RoundScene round;
        round.StartUp();
        round.session->Catch({0.5f, -1.5f}, c.bounces);
        EXPECT_EQ(round.session->score, c.points) << c.bounces;
        // Stops the test here if nothing was spawned, since the next lines index the first entry.
        ASSERT_EQ(round.effects.spawned.size(), 1u);
        // The effect is chosen by the amount after the bounce bonus: one bounce spawns "p6", not
        // "p1".
        EXPECT_EQ(round.effects.spawned[0].effect, "p" + std::to_string(c.points));
        EXPECT_EQ(round.effects.spawned[0].position, Vector3(0.5f, -1.5f, 0));
        round.session->CatchCoin(c.bounces);
        EXPECT_EQ(round.inventory.increments, std::vector<int>{c.coins}) << c.bounces;
        EXPECT_EQ(round.session->score, c.points);  // a coin's own points come through Catch only
    }
}

TEST(GameSession, ACatchPulsesOnlyWithVibrationOn) {
    for (bool vibration : {true, false}) {
        RoundScene round;
        // Stored before StartUp, so the check holds whether the session reads the option at
        // start-up or at each catch.
        round.store.vibration = vibration;
        round.StartUp();
        round.session->Catch({0, 0}, 0);
        EXPECT_EQ(round.haptics.pulses.size(), vibration ? 1u : 0u);
        if (vibration) {
            EXPECT_EQ(round.haptics.pulses[0], std::make_pair(1.0f, 0.0f));
        }
    }
}

TEST(GameSession, PerfectBonusByStreakWithTheLastEntryRepeating) {
    const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 30}, {8, 30}};  // table 10, 20, 30
    for (const auto& [streak, bonus] : cases) {
        RoundScene round;
        round.StartUp();
        // The streak works as an index into the bonus table, held at its last entry: 1 picks 20,
        // and 8 picks 30 like 2 does.
        round.session->perfectRoundCount = streak;
        const float energy = round.session->energy;
        round.session->ShowPerfect(0);
        EXPECT_EQ(round.session->score, bonus) << streak;
        // A bonus of 30 raises the energy by the same 0.02 as a bonus of 10.
        EXPECT_FLOAT_EQ(round.session->energy, energy + 0.02f);  // one scoring step
        EXPECT_EQ(round.effects.names(), (std::vector<TemplateRef>{"perfect text", "perfect song particle"}));
    }
}

TEST(GameSession, NoBonusForASpoiledRoundAndAPlainParticleOnceTheSongIsSpoiled) {
    RoundScene round;
    round.StartUp();
    // The flag is looked up by the round passed to ShowPerfect: round 0 is spoiled and pays
    // nothing, while round 1 below still pays.
    round.session->perfectRounds = {false, true, true};
    round.session->ShowPerfect(0);
    EXPECT_EQ(round.session->score, 0);
    EXPECT_TRUE(round.effects.spawned.empty());

    // The song flag selects the particle and leaves the bonus alone; 10 is the table entry for a
    // streak of zero.
    round.session->perfectSong = false;
    round.session->ShowPerfect(1);
    EXPECT_EQ(round.session->score, 10);
    EXPECT_EQ(round.effects.names(), (std::vector<TemplateRef>{"perfect text", "perfect particle"}));
    EXPECT_EQ(round.effects.spawned[0].lifetime, 2.0f);
    EXPECT_EQ(round.effects.spawned[1].lifetime, 1.0f);
}

TEST(GameSession, TheBooRule) {
    const struct {
        const char* name;
        bool roundPerfect;
        float loopProgress;
        bool songPerfect;
        float songProgress;
        bool boo;
    } cases[] = {
        {"perfect round, early", true, 0.1f, true, 0.3f, false},
        {"perfect round past 10 %", true, 0.11f, false, 0.0f, true},
        {"perfect song past half, early in the round", true, 0.05f, true, 0.51f, true},
        {"perfect song at exactly half", false, 0.9f, true, 0.5f, false},
        {"nothing perfect any more", false, 0.9f, false, 0.9f, false},
    };
    for (const auto& c : cases) {
        RoundScene round;
        round.StartUp();
        // Selects the middle flag, so the later check can also show that the flags on either side
        // are left alone.
        round.music.loop = 1;
        round.session->perfectRounds = {true, c.roundPerfect, true};
        round.session->perfectSong = c.songPerfect;
        round.music.loopProgressValue = c.loopProgress;
        round.music.songProgressValue = c.songProgress;
        round.session->Drop();
        // Drop has to judge the boo from the flags as they were before it clears them; with the
        // order reversed no case would be booed.
        EXPECT_EQ(round.sounds.played == std::vector<std::string>{"boo"}, c.boo) << c.name;
        // Every drop spoils the round and the song and ends the streak.
        EXPECT_EQ(round.session->perfectRounds, (std::vector<bool>{true, false, true})) << c.name;
        EXPECT_FALSE(round.session->perfectSong);
        EXPECT_EQ(round.session->perfectRoundCount, 0);
    }
}

TEST(GameSession, RoundsBeyondTheFlagsUseTheLastFlag) {
    RoundScene round;
    round.StartUp();
    // Index 7 is brought back to 2, the last of three flags, for reading and for clearing alike.
    // Loop 2 then sees the same cleared flag.
    round.music.loop = 7;  // three flags
    EXPECT_TRUE(round.session->perfectRound());
    round.session->InvalidatePerfectRound();
    EXPECT_EQ(round.session->perfectRounds, (std::vector<bool>{true, true, false}));
    round.music.loop = 2;
    EXPECT_FALSE(round.session->perfectRound());
}

TEST(GameSession, IncrementLevelCountsTheStreakOnPerfectRounds) {
    RoundScene round;
    round.StartUp();
    round.music.loop = 1;
    round.session->IncrementLevel();
    EXPECT_EQ(round.session->level, 2);
    EXPECT_EQ(round.session->perfectRoundCount, 1);
    ASSERT_EQ(round.effects.spawned.size(), 2u);
    EXPECT_EQ(round.effects.spawned[0].effect, "level particle");
    EXPECT_EQ(round.effects.spawned[0].position, Vector3(0, 2.5f, 0));
    EXPECT_EQ(round.effects.spawned[0].lifetime, 5.0f);
    EXPECT_EQ(round.effects.spawned[1].effect, "level text");
    EXPECT_EQ(round.effects.spawned[1].position, Vector3(0, 1.75f, 0));
    // The tilt is checked against a range of 20 degrees either way, not against one value.
    EXPECT_LE(std::abs(round.effects.spawned[1].zRotation), 20.0f);
    EXPECT_EQ(round.effects.spawned[1].lifetime, 2.0f);

    // A spoiled round still raises the level and its event, but the streak stays at 1:
    // IncrementLevel does not reset it, Drop does.
    round.session->InvalidatePerfectRound();
    round.session->IncrementLevel();
    EXPECT_EQ(round.session->perfectRoundCount, 1);
    EXPECT_EQ(round.events, (std::vector<std::string>{"OnLevelChange", "OnLevelChange"}));
}

TEST(GameSession, AnEnergyRuleOutsideTheDifficultiesFailsLoudly) {
    RoundScene round;
    round.StartUp();
    GameManager::currentDifficulty = static_cast<TrackDifficulty>(5);
    // Caught by hand because the error's contents are checked too. FAIL returns from the test, and
    // an error of another type would escape the handler and fail the test as well.
    try {
        round.session->AddScore(1);
        FAIL() << "no error";
    } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.Parameter(), "difficulty");
        EXPECT_EQ(e.Value(), 5);
    }
}
