// How the song's last catchable and the end of a round meet: a use ended by the game over does
// not complete the song, and a round that has already ended does not end again.
#include <gtest/gtest.h>

#include "PlayfieldScene.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;

namespace {

constexpr Vector2 Away{2.5f, -1.0f};
constexpr int TwoSecondsAndABit = 150;

}  // namespace

TEST(RoundEnd, AGameOverEndsTheLastNotesFlightWithoutCompletingTheSong) {
    enum class How { QuitFromPause, EnergyRanOut };
    for (const How how : {How::QuitFromPause, How::EnergyRanOut}) {
        PlayfieldScene field;
        field.StartUp();
        GameManager::currentDifficulty = TrackDifficulty::Normal;  // one drop empties the start energy
        field.manager->SetCatchPos({-2.5f, -1.0f});
        field.music.audioTimeValue = 10.0;
        Catchable& last = field.Drop(0.0f, false, true, true, 1.5f);
        Catchable* other = how == How::EnergyRanOut ? &field.Drop(2.0f, false, false, false, 1.0f) : nullptr;
        Catchable& bystander = field.Drop(-1.0f, true, false, false, 1.5f);

        for (int i = 0; i < 30; ++i) {
            field.Frame();
        }
        ASSERT_TRUE(last.inUse);
        if (how == How::QuitFromPause) {
            field.manager->Pause();
            field.manager->GameOverFromPause();
            field.manager->Resume();  // the screen controller goes on to the home screen
        } else {
            ASSERT_TRUE(field.FramesUntil([&] { return !other->inUse; }));
            EXPECT_EQ(field.Count("OnDrop"), 1);
        }

        // Every shown catchable ends its use with the game over.
        EXPECT_FALSE(last.inUse);
        EXPECT_FALSE(last.gameObject().activeSelf());
        EXPECT_FALSE(bystander.inUse);
        EXPECT_FALSE(bystander.gameObject().activeSelf());
        EXPECT_EQ(field.Count("OnGameOver"), 1);
        EXPECT_EQ(field.Count("OnTrackEnd"), 0);
        EXPECT_FALSE(field.session->completedSong);
        EXPECT_FALSE(field.session->GameActive);

        for (int i = 0; i < TwoSecondsAndABit; ++i) {
            field.Frame();
        }
        const std::vector<UIScene> endScreens =
            how == How::QuitFromPause ? std::vector<UIScene>{} : std::vector<UIScene>{UIScene::GameEnd};
        EXPECT_EQ(field.screens.requested, endScreens);
        EXPECT_EQ(field.Count("OnShowEndScreen"), how == How::QuitFromPause ? 0 : 1);
    }
}

TEST(RoundEnd, TheLastCatchableCompletesTheSongEvenWhenItsDropEmptiesTheEnergy) {
    PlayfieldScene field;
    field.StartUp();
    GameManager::currentDifficulty = TrackDifficulty::Normal;
    field.manager->SetCatchPos(Away);
    Catchable& last = field.Drop(0.0f, false, true, true);
    ASSERT_TRUE(field.FramesUntil([&] { return !last.inUse; }));

    // Its landing ends its use (the song is complete), then its drop takes the energy to 0: the
    // round has already ended, so no game over follows.
    EXPECT_EQ(field.session->energy, 0.0f);
    EXPECT_TRUE(field.session->completedSong);
    EXPECT_EQ(field.Count("OnTrackEnd"), 1);
    EXPECT_EQ(field.Count("OnGameOver"), 0);
    EXPECT_TRUE(field.screens.requested.empty());
    EXPECT_EQ(field.sounds.played, std::vector<std::string>{});

    for (int i = 0; i < TwoSecondsAndABit; ++i) {
        field.Frame();
    }
    EXPECT_EQ(field.screens.requested, std::vector<UIScene>{UIScene::GameEnd});
    EXPECT_EQ(field.Count("OnShowEndScreen"), 1);
}

TEST(RoundEnd, TheLastCatchableEndingItsUseCompletesTheSongCaughtOrNot) {
    for (const bool caught : {true, false}) {
        PlayfieldScene field;
        field.StartUp();
        field.manager->SetCatchPos(caught ? Vector2{0.0f, -1.0f} : Away);
        Catchable& last = field.Drop(0.0f, false, true, true);
        ASSERT_TRUE(field.FramesUntil([&] { return !last.inUse; }));
        EXPECT_TRUE(field.session->completedSong) << caught;
        EXPECT_EQ(field.Count("OnTrackEnd"), 1) << caught;
        EXPECT_TRUE(field.session->GameActive == false);
    }
}
