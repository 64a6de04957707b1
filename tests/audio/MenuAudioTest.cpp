// The menu music's fades, frame by frame at 60 frames per second of real time.
#include "audio/MenuAudio.h"

#include "AudioSceneFixture.h"
#include "platform/GameObject.h"

namespace Mellop::Core {
namespace {

// Each test starts with a silent menu player that already has its two loops. The volumes checked
// follow from a linear fade of one second, or 60 frames, towards a maxVolume of 0.5.
class MenuAudioTest : public Testing::AudioSceneFixture {
protected:
    MenuAudioTest() {
        scene_.Create("Menu music",
                      [&](Platform::GameObject& o) { menu_ = &o.AddComponent<MenuAudio>(mixer()); });
        // SetTrack is static and works on the current instance, so the component has to be created
        // first. The tests that compare positions run for less than a second before reading them,
        // so neither loop has wrapped round by then.
        MenuAudio::SetTrack(Clip("menu loop", 2.0f), Clip("menu ambience", 3.0f));
    }

    float MusicVolume() { return menu_->musicSource().volume(); }
    float AmbienceVolume() { return menu_->ambienceSource().volume(); }

    // Owned by the scene's object, not by the fixture.
    MenuAudio* menu_ = nullptr;
};

TEST_F(MenuAudioTest, StartsSilentAsTheSingleInstanceWithBothLoopsSet) {
    EXPECT_EQ(MenuAudio::instance(), menu_);
    EXPECT_FALSE(menu_->playing);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(AmbienceVolume(), 0.0f);
    EXPECT_TRUE(menu_->musicSource().loop());
    EXPECT_TRUE(menu_->ambienceSource().loop());
    EXPECT_EQ(menu_->musicSource().clip()->name(), "menu loop");
    EXPECT_EQ(menu_->ambienceSource().clip()->name(), "menu ambience");
    EXPECT_FALSE(menu_->musicSource().isPlaying());
}

TEST_F(MenuAudioTest, PlayMenuFadesInOverTheFadeDurationInRealTime) {
    // With the time scale at zero, a fade that counted scaled time would never leave volume 0.
    scene_.time().SetTimeScale(0.0f);  // paused: the fade runs on regardless
    MenuAudio::PlayMenu();
    EXPECT_TRUE(menu_->playing);
    EXPECT_TRUE(menu_->musicSource().isPlaying());
    EXPECT_TRUE(menu_->ambienceSource().isPlaying());
    driver_.RunFrames(30);
    EXPECT_NEAR(MusicVolume(), 0.25f, 1e-4f);
    EXPECT_EQ(AmbienceVolume(), MusicVolume());
    driver_.RunFrames(30);
    // An exact comparison, unlike the one at half way: the fade has to end on maxVolume itself,
    // not on a sum of rounded steps close to it.
    EXPECT_EQ(MusicVolume(), menu_->maxVolume);
    EXPECT_EQ(AmbienceVolume(), menu_->maxVolume);
    EXPECT_GT(menu_->musicSource().position(), 0.0);
}

TEST_F(MenuAudioTest, PlayMenuTwiceStartsOneFade) {
    MenuAudio::PlayMenu();
    driver_.RunFrames(30);
    MenuAudio::PlayMenu();  // a second fade would start again from 0.25 and end at 1.5 s
    driver_.RunFrames(30);
    // A fade restarted from 0.25 would only have reached 0.375 by this frame.
    EXPECT_EQ(MusicVolume(), menu_->maxVolume);
}

TEST_F(MenuAudioTest, StopMenuHalfwayThroughAFadeInFadesOutFromTheVolumeReached) {
    MenuAudio::PlayMenu();
    driver_.RunFrames(30);
    const float reached = MusicVolume();
    EXPECT_NEAR(reached, 0.25f, 1e-4f);
    MenuAudio::StopMenu();
    // StopMenu leaves the volume alone; the first change comes with the next frame.
    EXPECT_EQ(MusicVolume(), reached);  // no jump
    driver_.Step();
    // The fade out takes a full second from whatever volume it starts at. From 0.25 it loses a
    // sixtieth per frame: about 0.246 after one frame, 0.125 after 30 and 0 after 60.
    EXPECT_NEAR(MusicVolume(), reached * (1.0f - 1.0f / 60.0f), 1e-4f);
    driver_.RunFrames(29);
    EXPECT_NEAR(MusicVolume(), reached / 2, 1e-4f);
    EXPECT_TRUE(menu_->playing);  // cleared only when the fade out ends
    driver_.RunFrames(30);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_FALSE(menu_->playing);
    EXPECT_FALSE(menu_->musicSource().isPlaying());
    EXPECT_FALSE(menu_->ambienceSource().isPlaying());
}

TEST_F(MenuAudioTest, StopMenuWhileOffDoesNothing) {
    MenuAudio::StopMenu();
    // A few frames are run so that a fade started by mistake would have time to show.
    driver_.RunFrames(5);
    EXPECT_FALSE(menu_->playing);
    EXPECT_FALSE(menu_->musicSource().isPlaying());
}

TEST_F(MenuAudioTest, PlayMenuDuringAFadeOutTurnsBackFromTheVolumeReached) {
    MenuAudio::PlayMenu();
    driver_.RunFrames(60);
    MenuAudio::StopMenu();
    driver_.RunFrames(30);
    EXPECT_NEAR(MusicVolume(), 0.25f, 1e-4f);
    // The flag playing is still true here, as in the test of a repeated PlayMenu, yet this call
    // must take effect. What sets the two cases apart is the fade out under way, so the flag alone
    // cannot decide whether to ignore a call.
    MenuAudio::PlayMenu();  // back to the menus before the music was gone
    driver_.RunFrames(30);
    // The new fade in also takes a full second, though it has only half the way to go: 0.25 rises
    // to 0.375 after 30 frames and to 0.5 after 60.
    EXPECT_NEAR(MusicVolume(), 0.375f, 1e-4f);
    driver_.RunFrames(30);
    EXPECT_EQ(MusicVolume(), menu_->maxVolume);
    EXPECT_TRUE(menu_->playing);
    EXPECT_TRUE(menu_->musicSource().isPlaying());
}

TEST_F(MenuAudioTest, PlayTrackRestartsBothLoopsFromTheStart) {
    MenuAudio::PlayMenu();
    driver_.RunFrames(40);
    EXPECT_GT(menu_->musicSource().position(), 0.0);
    MenuAudio::PlayTrack();
    EXPECT_EQ(menu_->musicSource().position(), 0.0);
    EXPECT_EQ(menu_->ambienceSource().position(), 0.0);
    driver_.Step();
    // Both loops advance by exactly one frame's 800 samples, so they restart together and stay
    // aligned.
    EXPECT_EQ(menu_->musicSource().position(), 800.0);
    EXPECT_EQ(menu_->ambienceSource().position(), 800.0);
}

TEST_F(MenuAudioTest, SetTrackSwitchesBothLoopsAndRewindsThem) {
    MenuAudio::PlayMenu();
    driver_.RunFrames(20);
    MenuAudio::SetTrack(Clip("other loop", 1.0f), Clip("other ambience", 1.0f));
    EXPECT_EQ(menu_->musicSource().clip()->name(), "other loop");
    EXPECT_EQ(menu_->ambienceSource().clip()->name(), "other ambience");
    EXPECT_EQ(menu_->musicSource().position(), 0.0);
    EXPECT_EQ(menu_->ambienceSource().position(), 0.0);
    // The new clips are started explicitly before any sound is expected of them.
    MenuAudio::PlayTrack();
    driver_.Step();
    EXPECT_TRUE(menu_->musicSource().isPlaying());
}

TEST_F(MenuAudioTest, PauseAndResumeKeepBothPositions) {
    MenuAudio::PlayMenu();
    driver_.RunFrames(20);
    menu_->Pause();
    // One frame runs before the positions are noted, so the check does not depend on whether the
    // pause takes hold at once or with the next mix.
    driver_.Step();
    const double music = menu_->musicSource().position();
    const double ambience = menu_->ambienceSource().position();
    driver_.RunFrames(30);
    EXPECT_EQ(menu_->musicSource().position(), music);
    EXPECT_EQ(menu_->ambienceSource().position(), ambience);
    menu_->Resume();
    driver_.Step();
    // Exactly one frame further on: the 30 paused frames are not caught up.
    EXPECT_EQ(menu_->musicSource().position(), music + 800);
    EXPECT_EQ(menu_->ambienceSource().position(), ambience + 800);
}

}  // namespace
}  // namespace Mellop::Core
