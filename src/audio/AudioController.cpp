/*
 * Plays one-shot sounds through a fixed set of mixer voices, reused in turn. Awake registers a
 * single instance and creates its voices; OnEnable then lines them up as a ring, and until that
 * has happened effects are dropped. The PlayClip overloads forward to the instance, where Play
 * takes a voice from the ring and starts it.
 */
#include "audio/AudioController.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

AudioController::AudioController(Platform::AudioMixer& mixer) : mixer_(mixer) {}

void AudioController::Awake() {
    if (!RegisterInstance(this)) {
        scene().Destroy(gameObject());
        return;
    }
    SetUp();
}

void AudioController::SetUp() {
    // The queue holds raw pointers to voices that sources owns, so it is emptied before they go.
    sourceQueue.clear();
    sources.clear();
    for (int i = 0; i < sourceCount; ++i) {
        auto voice = mixer_.CreateVoice();
        voice->SetLoop(false);
        sources.push_back(std::move(voice));
    }
    if (queueBuilt_) {
        BuildQueue();  // set up again while active: the ring holds the new voices
    }
}

void AudioController::OnEnable() {
    // The instance test keeps a rejected duplicate from building a ring.
    if (!queueBuilt_ && instance() == this) {
        BuildQueue();
    }
}

void AudioController::BuildQueue() {
    sourceQueue.clear();
    for (auto& source : sources) {
        sourceQueue.push_back(source.get());
    }
    queueBuilt_ = true;
}

// Tests only the front voice, the one taken longest ago: while it plays, the result is null even
// if a later voice has finished.
Platform::AudioVoice* AudioController::TakeSource() {
    if (sourceQueue.empty() || sourceQueue.front()->isPlaying()) {
        return nullptr;
    }
    Platform::AudioVoice* source = sourceQueue.front();
    sourceQueue.pop_front();
    sourceQueue.push_back(source);
    // Clears the pitch an earlier effect may have left on the voice.
    source->SetPitch(1.0f);
    return source;
}

void AudioController::Play(const Platform::AudioClipPtr& audioClip, std::optional<float> pitch) {
    Platform::AudioVoice* source = TakeSource();
    if (source == nullptr) {
        return;  // every voice at the front is busy: the effect is dropped
    }
    if (pitch) {
        source->SetPitch(*pitch);
    }
    source->SetClip(audioClip);
    source->SetLoop(false);
    source->SetVolume(volume);
    source->Play();
}

void AudioController::PlayClip(const Platform::AudioClipPtr& audioClip) {
    if (AudioController* controller = instance()) {
        controller->Play(audioClip, std::nullopt);
    }
}

void AudioController::PlayClip(const Platform::AudioClipPtr& audioClip, float pitch) {
    if (AudioController* controller = instance()) {
        controller->Play(audioClip, pitch);
    }
}

}  // namespace Mellop::Core
