/*
 * Checks the path of a round sound from the clip groups in the registry to the voices of the
 * AudioController. The player is handed neither of them, so both are set up before the first sound
 * is asked for.
 */
#include "audio/RoundSoundPlayer.h"

#include <algorithm>

#include "AudioSceneFixture.h"
#include "audio/AudioController.h"
#include "core/MasterManager.h"
#include "platform/GameObject.h"

namespace Mellop::Core {
namespace {

class RoundSoundPlayerTest : public Testing::AudioSceneFixture {};

TEST_F(RoundSoundPlayerTest, EachSoundPlaysAClipOfItsGroupAndAnEmptyGroupNothing) {
    MasterManager registry;
    const Platform::AudioClipPtr boo = Clip("boo", 0.2f);
    const Platform::AudioClipPtr lose = Clip("lose", 0.2f);
    // One clip per group leaves no choice of clip, so the expected voice counts are fixed.
    registry.audioReferences.booSounds = {boo};
    registry.audioReferences.loseSounds = {lose};
    AudioController* controller = nullptr;
    scene_.Create("Audio",
                  [&](Platform::GameObject& o) { controller = &o.AddComponent<AudioController>(mixer()); });

    auto playing = [&](const Platform::AudioClipPtr& clip) {
        return std::count_if(controller->sources.begin(), controller->sources.end(),
                             [&](const auto& s) { return s->clip() == clip && s->isPlaying(); });
    };
    RoundSoundPlayer sounds;
    sounds.PlayBoo();
    sounds.PlayLose();
    sounds.PlayFlipCatch();  // no flip-catch clips authored
    EXPECT_EQ(playing(boo), 1);
    EXPECT_EQ(playing(lose), 1);
    // Counts every sounding voice whatever its clip, so a voice started for the empty group would
    // raise the total to 3.
    EXPECT_EQ(std::count_if(controller->sources.begin(), controller->sources.end(),
                            [](const auto& s) { return s->isPlaying(); }),
              2);
}

}  // namespace
}  // namespace Mellop::Core
