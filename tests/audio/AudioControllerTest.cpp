// The effect ring, frame by frame.
#include "audio/AudioController.h"

#include <algorithm>

#include "AudioSceneFixture.h"
#include "platform/GameObject.h"

namespace Mellop::Core {
namespace {

using Platform::AudioClipPtr;

class AudioControllerTest : public Testing::AudioSceneFixture {
protected:
    // The count is set inside the build callback, so the voices are already made to that number
    // when Create returns and a test can play at once. The scene owns the controller; the
    // reference is good while its object lives.
    AudioController& MakeController(int sourceCount = 40) {
        AudioController* made = nullptr;
        scene_.Create("Audio", [&](Platform::GameObject& o) {
            made = &o.AddComponent<AudioController>(mixer());
            made->sourceCount = sourceCount;
        });
        return *made;
    }

    // Compares the clip handle and ignores isPlaying, so it tells which voices were given the
    // clip, not which are still sounding.
    static int VoicesWith(const AudioController& controller, const AudioClipPtr& clip) {
        return static_cast<int>(std::count_if(controller.sources.begin(), controller.sources.end(),
                                              [&](const auto& s) { return s->clip() == clip; }));
    }
};

TEST_F(AudioControllerTest, IsSetUpWithItsVoicesInARingThatNeitherLoopNorPlay) {
    AudioController& controller = MakeController();
    EXPECT_EQ(AudioController::instance(), &controller);
    ASSERT_EQ(controller.sources.size(), 40u);
    ASSERT_EQ(controller.sourceQueue.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        // The queue points at the voices that sources owns, and starts in the same order. The
        // other tests rely on this to know which voice is at the front.
        EXPECT_EQ(controller.sourceQueue[i], controller.sources[i].get());
        EXPECT_FALSE(controller.sources[i]->loop());
        EXPECT_FALSE(controller.sources[i]->isPlaying());
    }
}

TEST_F(AudioControllerTest, TheFortyFirstEffectOfOneFrameFindsTheFrontVoiceBusyAndIsDropped) {
    AudioController& controller = MakeController();
    const AudioClipPtr effect = Clip("click", 0.2f);
    const AudioClipPtr last = Clip("one too many", 0.2f);
    // No frame runs inside the loop, so no voice can finish. Each call takes the front voice and
    // sends it to the back, which brings voice 0 to the front again after 40 calls.
    for (int i = 0; i < 40; ++i) {
        AudioController::PlayClip(effect);
    }
    AudioController::PlayClip(last);
    EXPECT_EQ(VoicesWith(controller, effect), 40);
    EXPECT_EQ(VoicesWith(controller, last), 0);
    // A dropped effect does not turn the ring: had it done so, voice 1 would now be at the front.
    EXPECT_EQ(controller.sourceQueue.front(), controller.sources[0].get());  // the ring came round

    // Two frames are about 0.03 s, well inside the 0.2 s clips, so all 40 voices must still be
    // sounding.
    driver_.RunFrames(2);
    for (const auto& source : controller.sources) {
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->volume(), controller.volume);
    }
    // Once the effects have ended, the ring takes effects again.
    driver_.RunSeconds(0.3f);
    AudioController::PlayClip(last);
    EXPECT_EQ(controller.sources[0]->clip(), last);
}

TEST_F(AudioControllerTest, OnlyTheFrontOfTheRingIsTriedEvenWhenOtherVoicesAreFree) {
    // With three voices, the long clip lands on voice 0 and the short ones on voices 1 and 2. The
    // fourth call is dropped and leaves voice 0 in front, where it blocks the later clip although
    // both other voices have finished.
    AudioController& controller = MakeController(3);
    const AudioClipPtr longEffect = Clip("long", 2.0f);
    const AudioClipPtr shortEffect = Clip("short", 0.05f);
    AudioController::PlayClip(longEffect);
    AudioController::PlayClip(shortEffect);
    AudioController::PlayClip(shortEffect);
    AudioController::PlayClip(longEffect);  // front: the first voice, still playing
    driver_.RunSeconds(0.2f);               // the two short ones are over
    EXPECT_FALSE(controller.sources[1]->isPlaying());
    const AudioClipPtr later = Clip("later", 0.1f);
    AudioController::PlayClip(later);
    EXPECT_EQ(VoicesWith(controller, later), 0);
}

TEST_F(AudioControllerTest, APitchStaysOnItsVoiceUntilTheVoiceIsTakenAgain) {
    AudioController& controller = MakeController(2);
    const AudioClipPtr coin = Clip("coin", 0.05f);
    AudioController::PlayClip(coin, 1.5f);
    EXPECT_FLOAT_EQ(controller.sources[0]->pitch(), 1.5f);
    driver_.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(controller.sources[0]->pitch(), 1.5f);
    // The ring moves on even though voice 0 is free again, so voice 0 is not touched and keeps its
    // 1.5.
    AudioController::PlayClip(coin);  // takes the second voice
    EXPECT_FLOAT_EQ(controller.sources[0]->pitch(), 1.5f);
    driver_.RunSeconds(0.2f);
    // Leaving the pitch out means 1.0, and it is written when the voice is taken; otherwise the
    // coin would inherit the 1.5 of the earlier effect.
    AudioController::PlayClip(coin);  // the first voice again
    EXPECT_FLOAT_EQ(controller.sources[0]->pitch(), 1.0f);
}

TEST_F(AudioControllerTest, AnEffectPlaysOnceAtPitchOneAndAtTheSetPitchAdvancesFaster) {
    AudioController& controller = MakeController(2);
    AudioController::PlayClip(Clip("a", 1.0f));
    AudioController::PlayClip(Clip("b", 1.0f), 1.5f);
    driver_.RunFrames(6);  // each frame mixes 800 samples, starting with this frame's changes
    EXPECT_DOUBLE_EQ(controller.sources[0]->position(), 6 * 800.0);
    // Pitch scales how far a voice reads per frame: 4800 samples after six frames at pitch 1, 7200
    // at pitch 1.5.
    EXPECT_DOUBLE_EQ(controller.sources[1]->position(), 6 * 800.0 * 1.5);
    // About 1.1 s have now passed in all, so the one-second clip has ended, and it has not looped.
    driver_.RunSeconds(1.0f);
    EXPECT_FALSE(controller.sources[0]->isPlaying());
}

TEST_F(AudioControllerTest, ASecondControllerDestroysItsOwnObjectAndEffectsWithoutOneAreIgnored) {
    AudioClipPtr click = Clip("click", 0.1f);
    AudioController::PlayClip(click);  // no controller yet: nothing happens
    AudioController& first = MakeController(4);
    MakeController(4);
    // The counts are read after a frame has run. One object and four voices remain, rather than
    // two and eight, so the second controller's voices went with its object.
    driver_.Step();
    EXPECT_EQ(AudioController::instance(), &first);
    EXPECT_EQ(scene_.ObjectCount(), 1u);
    EXPECT_EQ(mixer().voiceCount(), 4);
}

}  // namespace
}  // namespace Mellop::Core
