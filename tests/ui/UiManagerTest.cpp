// The screen controller in the whole gameplay scene: the guards of its screen requests, the pause
// overlay, the end screen after a song's end, and the cloud cover.
#include <gtest/gtest.h>

#include "app/GameplayHarness.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "platform/CameraView.h"
#include "platform/Errors.h"
#include "platform/RectTransform.h"
#include "platform/SceneDrawing.h"
#include "playfield/Catcher.h"
#include "ui/LetsGoButton.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

// Home has slid in, a game was started from its button and the gameplay screen has slid in.
void StartAndSettle(GameplayHarness& play) {
    ASSERT_TRUE(play.StartGame());
    ASSERT_TRUE(play.Settle());
    // A settled screen is not yet a running round, so this also waits, 3 s at most, for the
    // session to be active and a catchable in use. The tests that start here then act in the
    // middle of play.
    ASSERT_TRUE(
        play.RunUntil([&] { return play.g().session->GameActive && play.CatchablesInUse() > 0; }, 3.0f));
}

// The 30 frames before the pause are half a second at 60 frames a second, so the 2 s wait is still
// running when the pause stops game time. Leaving from the pause then has to bring up the end
// screen at once in place of Home, and use up the wait, or the counter would reach 2 in the four
// seconds that follow.
TEST(UiManager, HomeFromThePauseAfterTheSongsEndGoesToTheEndScreenOnce) {
    GameplayHarness play;
    Gameplay& g = play.g();
    StartAndSettle(play);
    int endScreens = 0;
    g.manager->OnShowEndScreen.Add([&] { ++endScreens; });
    // The song's last catchable ends its use; its end screen is due 2 s of game time later.
    g.manager->TrackEnd();
    play.Frames(30);
    g.ui.screens->OnPause();
    play.Frames(30);
    g.ui.screens->OnHomeFromPause();
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::GameEnd);
    EXPECT_EQ(endScreens, 1);
    EXPECT_FALSE(GameManager::IsPaused);
    // The wait that was running brings up nothing more, over the end screen or later.
    play.Frames(4 * GameplayHarness::FramesPerSecond);
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::GameEnd);
    EXPECT_EQ(endScreens, 1);
}

// Unlike leaving from the pause, OnHome during the wait really goes Home and drops the end screen.
// Four seconds of frames outlast the 2 s wait, so an end screen left pending would show up in the
// count.
TEST(UiManager, HomeInTheWaitAfterTheSongsEndCancelsTheEndScreen) {
    GameplayHarness play;
    Gameplay& g = play.g();
    StartAndSettle(play);
    int endScreens = 0;
    g.manager->OnShowEndScreen.Add([&] { ++endScreens; });
    g.manager->TrackEnd();
    play.Frames(10);
    g.ui.screens->OnHome();
    ASSERT_EQ(g.ui.screens->requestedScene(), UIScene::Home);
    play.Frames(4 * GameplayHarness::FramesPerSecond);
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Home);
    EXPECT_EQ(endScreens, 0);
}

TEST(UiManager, StartPressedWhileAScreenSlidesStartsNothingAndStaysPressable) {
    GameplayHarness play;
    Gameplay& g = play.g();
    ASSERT_TRUE(play.RunUntil([] { return UiManager::inTransition; }, 5.0f));  // home slides in
    int newGames = 0;
    g.manager->OnNewGame.Add([&] { ++newGames; });
    // A refused press must not use the button up: if it did, the player would be left on Home with
    // no way to start once the slide is over.
    EXPECT_FALSE(g.ui.screens->letsGoButton->Press());
    EXPECT_EQ(newGames, 0);
    EXPECT_FALSE(g.ui.screens->IsInGamePlay());
    EXPECT_TRUE(g.ui.screens->letsGoButton->pressable());
    ASSERT_TRUE(play.Settle());
    EXPECT_TRUE(g.ui.screens->letsGoButton->Press());
    EXPECT_EQ(newGames, 1);
    EXPECT_TRUE(g.ui.screens->IsInGamePlay());
    EXPECT_FALSE(g.ui.screens->letsGoButton->Press()) << "one press, one game";
}

// The player's finger at every frame of home's slide-in: a press either does nothing, or starts a
// game in which a drag steers the catcher.
TEST(UiManager, StartAtEveryFrameOfHomesSlideInGivesAPlayableGameOrNothing) {
    // The product is cut to a whole number, so the 2 added frames carry the loop past the end of
    // the slide. A slide of 0.5 s, for example, would give 32, and presses after 0 to 32 frames.
    const int slideFrames =
        static_cast<int>(UiScreen::DefaultTransitionTime * GameplayHarness::FramesPerSecond) + 2;
    int started = 0;
    for (int frame = 0; frame <= slideFrames; ++frame) {
        SCOPED_TRACE(frame);
        // Each frame gets its own scene, since a game started in one pass would leave no Home
        // slide for the next.
        GameplayHarness play;
        Gameplay& g = play.g();
        ASSERT_TRUE(play.RunUntil([&] { return g.ui.screens->requestedScene() == UIScene::Home; }, 5.0f));
        play.Frames(frame);
        int newGames = 0;
        g.manager->OnNewGame.Add([&] { ++newGames; });
        // The counter decides, not the press alone: a press that starts no game must meet the same
        // checks as one that finds no button.
        if (play.Press("letsGoButton") && newGames > 0) {
            ++started;
            EXPECT_TRUE(g.ui.screens->IsInGamePlay());
            ASSERT_TRUE(play.Settle());
            ASSERT_TRUE(play.RunUntil([&] { return g.session->GameActive; }, 1.0f));
            const float before = g.playfield.catcher->transform().position().x;
            // The finger is held still for two frames first, so that the drag has a starting
            // point. It then goes left 10 pixels a frame, from 540 to 250.
            play.driver.SetTouch(true, {540.0f, 1500.0f});
            play.Frames(2);
            for (int step = 0; step < 30; ++step) {
                play.driver.SetTouch(true, {540.0f - 10.0f * static_cast<float>(step), 1500.0f});
                play.Frames(1);
            }
            EXPECT_LT(g.playfield.catcher->transform().position().x, before - 0.5f) << "the finger steers";
        } else {
            EXPECT_EQ(newGames, 0);
            EXPECT_FALSE(g.ui.screens->IsInGamePlay());
            EXPECT_TRUE(g.ui.screens->letsGoButton->pressable());
        }
    }
    // Without this, a button that never worked would pass, each frame taking the branch where
    // nothing starts.
    EXPECT_GT(started, 0) << "a press once home has slid in starts a game";
}

TEST(UiManager, AValueOutsideTheScenesChangesNothingBeforeItThrows) {
    GameplayHarness play;
    Gameplay& g = play.g();
    ASSERT_TRUE(play.StartGame());
    ASSERT_TRUE(play.Settle());
    EXPECT_THROW(g.ui.screens->SetScene(static_cast<UIScene>(UISceneCount)),
                 Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(g.ui.screens->SetScene(static_cast<UIScene>(-1)), Platform::ArgumentOutOfRangeError);
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Gameplay);
    EXPECT_TRUE(g.ui.screens->IsInGamePlay());
    EXPECT_FALSE(UiManager::inTransition);
    // The camera and the canvas show whether a refused change was half made: the range check has
    // to come before either is touched.
    EXPECT_EQ(g.ui.screens->gameplayCam->priority(), 1);
    play.Frames(30);
    EXPECT_TRUE(g.ui.screens->gameplayCanvas->canvasEnabled());
}

TEST(UiManager, PauseSoonAfterResumeKeepsItsOverlay) {
    GameplayHarness play;
    Gameplay& g = play.g();
    StartAndSettle(play);
    g.ui.screens->OnPause();
    play.Frames(30);
    g.ui.screens->OnResume();
    // The second pause has to win over the slide begun by the resume, whose end would otherwise
    // hide the overlay of a paused game.
    play.Frames(6);  // 0.1 s: the overlay is still sliding away
    g.ui.screens->OnPause();
    play.Frames(60);
    EXPECT_TRUE(GameManager::IsPaused);
    EXPECT_TRUE(g.ui.screens->pauseOverlayShown());
    EXPECT_FALSE(g.ui.screens->pauseCanvas->sliding());
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Gameplay);
}

TEST(UiManager, NothingUnderTheCloudCoverCanBePressed) {
    GameplayHarness play;
    Gameplay& g = play.g();
    ASSERT_TRUE(play.ReachHome());
    // The place is taken while the button is in the open, because the later clicks go to this
    // point whatever lies over it.
    const std::optional<Platform::Vector2> start = play.Centre("letsGoButton");
    ASSERT_TRUE(start.has_value());
    int newGames = 0;
    g.manager->OnNewGame.Add([&] { ++newGames; });
    TransitionCanvas::DoTransition();
    ASSERT_TRUE(play.RunUntil([&] { return g.ui.cloudCover->IsCovered(); }, 2.0f));
    play.Click(*start);
    EXPECT_FALSE(g.ui.screens->MainButton());
    EXPECT_FALSE(g.ui.screens->Back());
    EXPECT_EQ(newGames, 0);
    // Sliding away, the clouds still hold every touch; gone, they let the button be pressed.
    ASSERT_TRUE(play.RunUntil(
        [&] { return g.ui.cloudCover->state == TransitionCanvas::TransitionState::TransitionOut; }, 2.0f));
    play.Frames(20);
    play.Click(*start);
    EXPECT_EQ(newGames, 0);
    ASSERT_TRUE(play.RunUntil(
        [&] { return g.ui.cloudCover->state == TransitionCanvas::TransitionState::Idle; }, 2.0f));
    // The same point now starts a game, which shows that the earlier clicks were stopped by the
    // clouds and did not simply miss.
    play.Click(*start);
    EXPECT_EQ(newGames, 1);
}

TEST(UiManager, PausingFreezesTheRoundUnderTheOverlayAndTheCurrentScreenStays) {
    GameplayHarness play;
    Gameplay& g = play.g();
    StartAndSettle(play);
    ASSERT_TRUE(play.Press("pauseButton"));
    EXPECT_TRUE(GameManager::IsPaused);
    EXPECT_EQ(g.scene.time().timeScale(), 0.0f);
    // The overlay slides in during this second although the time scale is 0, so its slide cannot
    // depend on scaled game time.
    play.Frames(GameplayHarness::FramesPerSecond);
    EXPECT_TRUE(g.ui.screens->pauseOverlayShown());
    EXPECT_EQ(g.ui.screens->currentScene(), UIScene::Gameplay);
    ASSERT_TRUE(play.Press("resumeButton"));
    EXPECT_FALSE(GameManager::IsPaused);
    play.Frames(30);
    EXPECT_FALSE(g.ui.screens->pauseOverlayShown());
}

}  // namespace
}  // namespace Mellop::Core
