#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/RoundFakes.h"
#include "platform/Log.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;
using Mellop::Platform::Color;
using Mellop::Platform::Random;

// The manager has to wait for the store: three frames pass with nothing set up, then a single
// frame after ready turns true does the whole start-up.
TEST(GameManager, StartsUpOnceTheSaveIsReady) {
    RoundScene round;
    round.store.ready = false;
    round.store.selected = TrackDifficulty::Hard;
    round.store.selectedTheme = 1;
    round.driver.RunFrames(3);
    EXPECT_EQ(round.pool.setUps, 0);
    // The store already says Hard, so Easy shows that it was not read too early.
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Easy);

    round.store.ready = true;
    round.driver.Step();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Hard);
    // Compares addresses: the theme in use is the registry's own entry, not a copy.
    EXPECT_EQ(GameManager::Theme(), &round.registry.gameData.themes[1]);
    EXPECT_EQ(round.scenery.background, Color::Black());
    ASSERT_EQ(round.scenery.spawned.size(), 1u);  // night has a vector background
    EXPECT_EQ(round.manager->spawnedBG, round.scenery.spawned[0]);
    EXPECT_EQ(round.manager->channelPositions, (std::array<float, 5>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(round.scene.time().targetFrameRate(), 60);
    EXPECT_EQ(round.pool.setUps, 1);
    EXPECT_TRUE(round.session->GameActive);
    EXPECT_EQ(round.session->energy, 0.3f);
    EXPECT_EQ(round.store.plays, 1);
}

// The bad index is replaced only for display. It is logged once and the saved 9 is left as it was.
TEST(GameManager, WithoutASaveRecordTheDifficultyStaysAndABadThemeIndexShowsTheFirst) {
    RoundScene round;
    round.store.selectedTheme = 9;
    Mellop::Platform::LogCapture log;
    round.StartUp();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Easy);
    EXPECT_EQ(GameManager::Theme(), &round.registry.gameData.themes[0]);
    EXPECT_EQ(log.Count("Saved theme 9 is not a theme"), 1);
    EXPECT_EQ(round.store.selectedTheme, 9);
}

TEST(GameManager, CatchWindow) {
    // The catcher at x = 0; the window is catchRadius (0.1) wide, 1.2 times on Easy, flipCatchRadius
    // (1.3) in a flip. Edges are computed as the game does, in single precision.
    const float half = 0.1f * 0.5f;
    // The half widths come to 0.05, 0.06 and 0.65. They are multiplied out here in the same way so
    // that a centre placed exactly on an edge gets the same rounding.
    const float easyHalf = 0.1f * 1.2f * 0.5f;
    const float flipHalf = 1.3f * 0.5f;
    // The centre decides a catch and the rim decides hitEdge. At x = -0.2 with radius 0.2 the
    // centre is outside 0.05 but the rim reaches 0, so the edge is hit on side -1; at 0.3 the rim
    // reaches just 0.1 and misses. In a flip nothing counts as caught and no event is raised, yet
    // the flip sound plays even for the note at 3.0.
    const struct {
        const char* name;
        TrackDifficulty difficulty;
        bool inFlip;
        float x;
        float radius;
        bool caught;
        bool hitEdge;
        std::vector<std::string> events;
        bool flipSound;
    } cases[] = {
        {"centre", TrackDifficulty::Normal, false, 0.0f, 0.2f, true, true, {"OnCatch"}, false},
        {"centre on the right edge",
         TrackDifficulty::Normal,
         false,
         half,
         0.2f,
         true,
         true,
         {"OnCatch"},
         false},
        {"centre on the left edge",
         TrackDifficulty::Hard,
         false,
         -half,
         0.2f,
         true,
         true,
         {"OnCatch"},
         false},
        {"just outside, rim touching, right",
         TrackDifficulty::Normal,
         false,
         half + 0.001f,
         0.2f,
         false,
         true,
         {"OnHitEdge 1"},
         false},
        {"outside, rim touching, left",
         TrackDifficulty::Comedy,
         false,
         -0.2f,
         0.2f,
         false,
         true,
         {"OnHitEdge -1"},
         false},
        {"clear miss", TrackDifficulty::Normal, false, 0.3f, 0.2f, false, false, {}, false},
        {"Easy's wider window", TrackDifficulty::Easy, false, easyHalf, 0.2f, true, true, {"OnCatch"}, false},
        {"outside Normal's window", TrackDifficulty::Normal, false, easyHalf, 0.0f, false, false, {}, false},
        {"flip over the catcher", TrackDifficulty::Normal, true, 0.0f, 0.2f, false, true, {}, true},
        {"flip, rim touching", TrackDifficulty::Normal, true, flipHalf + 0.1f, 0.2f, false, true, {}, true},
        {"flip, far away", TrackDifficulty::Normal, true, 3.0f, 0.2f, false, false, {}, true},
    };
    for (const auto& c : cases) {
        RoundScene round;
        round.StartUp();
        // Set after StartUp, because start-up takes the difficulty from the store and would
        // overwrite it. The new RoundScene for each row keeps events and sounds from running over
        // into the next.
        GameManager::currentDifficulty = c.difficulty;
        round.session->inFlip = c.inFlip;
        round.manager->SetCatchPos({0.0f, -2.0f});
        const GameManager::CatchResult result = round.manager->CheckForCatch(c.x, c.radius, false);
        EXPECT_EQ(result.caught, c.caught) << c.name;
        EXPECT_EQ(result.hitEdge, c.hitEdge) << c.name;
        EXPECT_EQ(round.events, c.events) << c.name;
        EXPECT_EQ(round.sounds.played,
                  c.flipSound ? std::vector<std::string>{"flip catch"} : std::vector<std::string>{})
            << c.name;
    }
}

// A coin is a catch first, so listeners of OnCatch hear of it too, before OnCatchCoin.
TEST(GameManager, ACaughtCoinRaisesOnCatchThenOnCatchCoin) {
    RoundScene round;
    round.StartUp();
    round.manager->SetCatchPos({1.0f, -2.0f});
    EXPECT_TRUE(round.manager->CheckForCatch(1.0f, 0.2f, true).caught);
    EXPECT_EQ(round.events, (std::vector<std::string>{"OnCatch", "OnCatchCoin"}));
}

TEST(GameManager, DoNoteLanesNarrowedByTheRoundsWidthFactor) {
    // The pattern's lanes in order are LL, L, C, R (offsets -2, -1, 0, 1); world width 8 puts the
    // full-spread lanes at -2, -1, 0, 1, 2.
    const struct {
        // The spread grows from half in the first loop to three quarters and then full, and stays
        // there: loop 6 has the same factor as loop 2.
        int loop;
        float width;
    } rounds[] = {{0, 0.5f}, {1, 0.75f}, {2, 1.0f}, {6, 1.0f}};
    for (const auto& r : rounds) {
        RoundScene round;
        round.StartUp();
        round.session->flipSequence = false;
        round.music.loop = r.loop;
        // In loop 0 the offset -2 lands at x = -1, in loop 1 at -1.5 and from loop 2 on at -2.
        // Start and end share that x, so a note falls straight down from y = 6 to y = -2.
        const float offsets[] = {-2, -1, 0, 1};
        for (float offset : offsets) {
            round.manager->DoNote(1.4f, 0, false, false, 0.0f);
            const FakeCatchable& c = round.pool.last();
            EXPECT_TRUE(c.shown);
            EXPECT_FALSE(c.isCoin);
            EXPECT_EQ(c.startPos, Vector3(offset * r.width, 6.0f, 0.5f)) << "round " << r.loop;
            EXPECT_EQ(c.endPos, Vector3(offset * r.width, -2.0f, 0.5f)) << "round " << r.loop;
            EXPECT_EQ(c.lookAheadTime, 1.4f);
        }
    }
}

TEST(GameManager, DoNoteMirrorsWhileTheSequenceIsFlippedAndPassesTheFlags) {
    RoundScene round;
    round.StartUp();
    // Loop 2 has the full spread, so the mirrored lane is not narrowed and -2 turns into exactly
    // 2.
    round.music.loop = 2;
    round.session->flipSequence = true;
    round.manager->DoNote(1.5f, 0, true, true, 7.25f);  // LL mirrored: the rightmost lane
    EXPECT_EQ(round.pool.last().endPos.x, 2.0f);
    EXPECT_TRUE(round.pool.last().isLastNote);
    EXPECT_TRUE(round.pool.last().isLastNoteInSong);
    EXPECT_EQ(round.pool.last().startTime, 7.25f);
}

TEST(GameManager, CoinsNeverFallInTheRightmostLaneOrTheLeftmostWhileMirrored) {
    for (bool mirrored : {false, true}) {
        RoundScene round;
        round.StartUp();
        round.music.loop = 2;  // full spread
        round.session->flipSequence = mirrored;
        const auto patternBefore = round.patterns->currentDropSequence;
        std::set<float> lanes;
        // The many draws let each allowed lane come up, so the set shows both that the barred lane
        // stays empty and that the other four are used.
        for (int i = 0; i < 400; ++i) {
            // The second argument runs through 1 and 2; both make a coin, while the 0 of the other
            // tests makes a plain note.
            round.manager->DoNote(1.5f, 1 + i % 2, false, false, 0.0f);
            EXPECT_TRUE(round.pool.last().isCoin);
            lanes.insert(round.pool.last().endPos.x);
        }
        const std::set<float> expected =
            mirrored ? std::set<float>{-1, 0, 1, 2} : std::set<float>{-2, -1, 0, 1};
        EXPECT_EQ(lanes, expected);
        EXPECT_EQ(round.patterns->currentDropSequence, patternBefore);  // coins do not walk the pattern
    }
}

TEST(GameManager, AnExhaustedPoolDropsTheNoteWithoutAdvancingThePattern) {
    RoundScene round;
    round.StartUp();
    round.pool.available = 0;
    const auto before = round.patterns->currentDropSequence;
    // The draw counter shows that the pool is asked before a coin's lane is drawn. Otherwise a
    // dropped note would use up a random number and shift the picks after it.
    const auto draws = Random::DrawCount();
    round.manager->DoNote(1.5f, 0, false, false, 0.0f);
    round.manager->DoNote(1.5f, 1, false, false, 0.0f);
    EXPECT_TRUE(round.pool.handedOut.empty());
    EXPECT_EQ(round.patterns->currentDropSequence, before);
    EXPECT_EQ(Random::DrawCount(), draws);

    round.pool.available = 1;
    round.manager->DoNote(1.5f, 0, false, false, 0.0f);
    // The dropped notes took nothing from the pattern, so this one gets the first offset, -2, at
    // the half spread of the first round: -1.
    EXPECT_EQ(round.pool.last().endPos.x, -2.0f * 0.5f);  // still the pattern's first lane
}

TEST(GameManager, GameOverEndsTheRoundAndShowsTheEndScreen) {
    RoundScene round;
    round.StartUp();
    // Takes one step along the path first, so that the seven entries checked at the end show a
    // reset and not a path that was left alone.
    round.patterns->GetDropX();
    round.manager->GameOver();
    EXPECT_FALSE(round.session->GameActive);
    EXPECT_EQ(round.events, (std::vector<std::string>{"OnGameOver", "OnShowEndScreen"}));
    EXPECT_EQ(round.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
    EXPECT_EQ(round.sounds.played, std::vector<std::string>{"lose"});
    EXPECT_EQ(round.patterns->currentDropSequence.size(), 7u);  // back at the start of the path
}

// Leaving ends the round and resets the path as GameOver does, but raises no OnShowEndScreen, asks
// for no screen and plays no losing sound.
TEST(GameManager, LeavingFromPauseEndsTheRoundQuietly) {
    RoundScene round;
    round.StartUp();
    round.patterns->GetDropX();
    round.manager->GameOverFromPause();
    EXPECT_FALSE(round.session->GameActive);
    EXPECT_EQ(round.events, std::vector<std::string>{"OnGameOver"});
    EXPECT_TRUE(round.screens.requested.empty());
    EXPECT_TRUE(round.sounds.played.empty());
    EXPECT_EQ(round.patterns->currentDropSequence.size(), 7u);
}

// Death does not go through the game over: the restart follows in the same call.
TEST(GameManager, DeathRaisesOnDeathThenOnRestart) {
    RoundScene round;
    round.StartUp();
    round.manager->Death();
    EXPECT_EQ(round.events, (std::vector<std::string>{"OnDeath", "OnRestart"}));
}

TEST(GameManager, TrackEndShowsTheEndScreenTwoSecondsLater) {
    RoundScene round;
    round.StartUp();
    round.patterns->GetDropX();
    round.manager->TrackEnd();
    EXPECT_EQ(round.patterns->currentDropSequence.size(), 7u);  // the next round starts the path over
    // The level goes up before OnTrackEnd is raised, so its listeners already see the new level.
    EXPECT_EQ(round.session->level, 2);
    EXPECT_TRUE(round.session->completedSong);
    EXPECT_FALSE(round.session->GameActive);
    EXPECT_EQ(round.events, (std::vector<std::string>{"OnLevelChange", "OnTrackEnd"}));

    // 119 frames are 1.98 s, just short of the wait; the frame after them completes the 2 s.
    round.driver.RunFrames(119);
    EXPECT_TRUE(round.screens.requested.empty());
    round.driver.Step();  // 2 s of game time at 60 frames a second
    EXPECT_EQ(round.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
    EXPECT_EQ(round.events.back(), "OnShowEndScreen");
}

// The wait counts scaled time. One second runs before the pause, the 600 paused frames add nothing
// at time scale 0, and the second half runs after Resume.
TEST(GameManager, TheTrackEndWaitStandsStillWhilePaused) {
    RoundScene round;
    round.StartUp();
    round.manager->TrackEnd();
    round.driver.RunFrames(60);
    round.manager->Pause();
    EXPECT_TRUE(GameManager::IsPaused);
    EXPECT_EQ(round.scene.time().timeScale(), 0.0f);
    round.driver.RunFrames(600);
    EXPECT_TRUE(round.screens.requested.empty());

    round.manager->Resume();
    EXPECT_FALSE(GameManager::IsPaused);
    EXPECT_EQ(round.scene.time().timeScale(), 1.0f);
    round.driver.RunFrames(59);
    EXPECT_TRUE(round.screens.requested.empty());
    // The 60 frames before the pause and the 59 after it make 119, so the screen is due on the
    // next frame; the second one here allows a frame of slack around the pause.
    round.driver.RunFrames(2);
    EXPECT_EQ(round.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
    // Leaves out the first two events, OnLevelChange and OnTrackEnd, which came from TrackEnd.
    const std::vector<std::string> order(round.events.begin() + 2, round.events.end());
    EXPECT_EQ(order, (std::vector<std::string>{"OnPause", "OnResume", "OnShowEndScreen"}));
}

TEST(GameManager, ARoundThatHasEndedDoesNotEndAgain) {
    RoundScene round;
    round.StartUp();
    GameManager::currentDifficulty = TrackDifficulty::Normal;
    // The landing of the song's last note: its use ends (TrackEnd), then its drop empties the bar.
    round.manager->TrackEnd();
    // TrackEnd has already cleared GameActive, so emptying the bar raises the drop and energy
    // events but starts no game over: no OnGameOver, no losing sound and no screen of its own.
    round.session->Drop();
    EXPECT_TRUE(round.session->completedSong);
    EXPECT_FALSE(round.session->GameActive);
    EXPECT_EQ(round.session->energy, 0.0f);
    EXPECT_EQ(round.events,
              (std::vector<std::string>{"OnLevelChange", "OnTrackEnd", "OnDrop", "OnEnergyChange"}));
    EXPECT_TRUE(round.screens.requested.empty());
    EXPECT_TRUE(round.sounds.played.empty());

    // Runs out the two seconds of the track end, so that an extra end screen from the drop would
    // be counted here.
    round.driver.RunFrames(120);  // only the track end's own switch follows
    EXPECT_EQ(round.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
    EXPECT_EQ(std::count(round.events.begin(), round.events.end(), "OnShowEndScreen"), 1);

    // A second game over of an ended round changes nothing either.
    round.events.clear();
    // The guard sits in GameOver itself: with the round inactive it returns without raising or
    // requesting anything.
    round.manager->GameOver();
    EXPECT_TRUE(round.events.empty());
    EXPECT_EQ(round.screens.requested.size(), 1u);
}

TEST(GameManager, ThemesApplyAtOnceOrBehindTheTransition) {
    RoundScene round;
    round.StartUp();
    const GameTheme& day = round.registry.gameData.themes[0];
    const GameTheme& night = round.registry.gameData.themes[1];

    // Counted before the change, so that the one object night adds, and its removal later, can be
    // told from the rest of the scene.
    const std::size_t objects = round.scene.ObjectCount();
    round.manager->ApplyTheme(night);
    EXPECT_EQ(round.events, std::vector<std::string>{"OnThemeChange"});
    EXPECT_EQ(round.scenery.background, Color::Black());
    ASSERT_EQ(round.scenery.spawned.size(), 1u);
    EXPECT_EQ(round.scene.ObjectCount(), objects + 1);  // its starry background

    // ChangeTheme starts the transition but leaves the theme alone until the screen is covered.
    // Night stays for the three uncovered frames, and day appears on the first covered one.
    round.manager->ChangeTheme(day);
    EXPECT_EQ(round.transition.started, 1);
    round.driver.RunFrames(3);
    EXPECT_EQ(GameManager::Theme(), &night);  // still hidden behind nothing
    round.transition.covered = true;
    round.driver.Step();
    EXPECT_EQ(GameManager::Theme(), &day);
    EXPECT_EQ(round.scenery.background, day.backgroundColor);
    EXPECT_EQ(round.manager->spawnedBG, nullptr);
    EXPECT_EQ(round.scene.ObjectCount(), objects);  // the old background went at the end of that frame

    // Already covered: the check at once applies it inside the call.
    round.manager->ChangeTheme(night);
    EXPECT_EQ(GameManager::Theme(), &night);
}

TEST(GameManager, UpdatedSongDataAndASongChangeChangeTheDifficultyAndSaySo) {
    RoundScene round;
    // Before the save is ready a song change reads nothing.
    round.store.ready = false;
    round.store.selected = TrackDifficulty::Hard;
    round.manager->OnSongChange.Raise();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Easy);
    round.store.ready = true;
    round.StartUp();
    // Capturing starts after start-up, so the counts below cover just the changes made here.
    Mellop::Platform::LogCapture log;
    round.store.selected = TrackDifficulty::Comedy;
    round.store.songDataUpdated.Raise();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Comedy);
    EXPECT_EQ(log.Count("currentDifficulty: Comedy"), 1);
    // The song held changed: its record's difficulty.
    round.store.selected = TrackDifficulty::Normal;
    round.manager->OnSongChange.Raise();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Normal);
    EXPECT_EQ(log.Count("currentDifficulty: Normal"), 1);

    // 8 is outside the enumeration. The difficulty in use stays at Normal and the value is logged
    // instead of being taken over.
    round.store.selected = static_cast<TrackDifficulty>(8);  // a damaged save
    round.store.songDataUpdated.Raise();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Normal);
    EXPECT_EQ(log.Count("Saved difficulty 8 is not a difficulty"), 1);
}

TEST(GameManager, IncrementLoopRaisesOnLoopIncrementAndTheLookAheadFollowsTheDifficulty) {
    RoundScene round;
    round.StartUp();
    round.manager->IncrementLoop();
    EXPECT_EQ(round.events, std::vector<std::string>{"OnLoopIncrement"});
    // The changed setting is seen at once, so the time is worked out on each call and not stored
    // at start-up. Hard does not use the Easy value and still gives 1.5.
    round.settings->lookAheadTimeEasy = 2.0f;
    EXPECT_EQ(GameSettings::LookAheadTime(), 2.0f);
    GameManager::currentDifficulty = TrackDifficulty::Hard;
    EXPECT_EQ(GameSettings::LookAheadTime(), 1.5f);
}
