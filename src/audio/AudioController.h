#pragma once
// The one-shot sound effects of the game: button clicks, swooshes, catches, coins, cheers.
//
// A fixed ring of `sourceCount` voices, used in turn. An effect takes the voice at the front of
// the ring; when that voice is still playing the effect is dropped (the ring is not searched
// further), otherwise the voice moves to the back and plays the effect once at `volume`. With 40
// voices and short effects a drop is rare. Voices never change owner; the ring only rotates.
//
// A scene component with a single instance: the static PlayClip calls go to it, and do nothing
// while there is none. A second copy destroys its own object.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"

namespace Mellop::Core {

class AudioController : public Platform::Component, public Platform::SingleInstance<AudioController> {
public:
    explicit AudioController(Platform::AudioMixer& mixer);

    // Plays an effect once at `volume` and pitch 1.
    static void PlayClip(const Platform::AudioClipPtr& audioClip);
    // The same at a pitch (playback rate), which stays on the voice until it is taken again.
    static void PlayClip(const Platform::AudioClipPtr& audioClip, float pitch);

    // Destroys any voices in `sources` and makes `sourceCount` new ones that neither loop nor
    // play. Runs on Awake; the scene builder sets `sourceCount` before that.
    void SetUp();

    // Number of effect voices the controller is set up with.
    int sourceCount = 40;
    // Volume of every effect.
    float volume = 0.7f;
    // The effect voices, in the order they were made.
    std::vector<std::unique_ptr<Platform::AudioVoice>> sources;
    // The ring of voices in use order, built when the controller first becomes active.
    std::deque<Platform::AudioVoice*> sourceQueue;

    void Awake() override;
    void OnEnable() override;

private:
    // The voice at the front of the ring, moved to the back with its pitch back at 1; nullptr
    // when the front voice is still playing.
    Platform::AudioVoice* TakeSource();
    void BuildQueue();
    void Play(const Platform::AudioClipPtr& audioClip, std::optional<float> pitch);

    Platform::AudioMixer& mixer_;
    bool queueBuilt_ = false;
};

}  // namespace Mellop::Core
