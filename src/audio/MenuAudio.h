#pragma once
// The menu music: the current song's menu loop and its background layer, played while the
// player is on the menus and faded in and out.
//
// Two looping voices, `musicSource` (the song's menu loop) and `ambienceSource` (its background
// loop), at `maxVolume` when faded in. A fade runs in real time over `fadeDuration` seconds, so it
// also completes while the game is paused, and always starts from the volume reached: a fade
// reversed halfway does not jump. `playing` is set when a fade in starts and cleared when a fade
// out ends.
//
// The song reaches this class as its two menu clips (the song record's `menuLoop` and
// `menuBGLoop`), so that the menu music does not depend on the song record itself.
//
// A scene component with a single instance; the static calls go to it and do nothing while there
// is none.
#include <memory>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"

namespace Mellop::Core {

class MenuAudio : public Platform::Component, public Platform::SingleInstance<MenuAudio> {
public:
    explicit MenuAudio(Platform::AudioMixer& mixer);

    // The music voice takes the song's menu loop, the ambience voice its background loop; both
    // stop and go back to position 0. Both clips are asked to decode.
    static void SetTrack(Platform::AudioClipPtr menuLoop, Platform::AudioClipPtr menuBGLoop);
    // Restarts both voices from position 0 with the clips of the last SetTrack.
    static void PlayTrack();
    // Fades the menu music in, unless it is on already.
    static void PlayMenu();
    // Fades the menu music out, unless it is off already.
    static void StopMenu();

    // Pauses and un-pauses both voices (the latency calibration page plays its own clip).
    void Pause();
    void Resume();

    // The menu music is on (faded in, or fading in or out).
    bool playing = false;
    // Volume of both voices when faded in.
    float maxVolume = 0.5f;
    // Length of a fade, seconds of real time.
    float fadeDuration = 1.0f;

    Platform::AudioVoice& musicSource() { return *musicSource_; }
    Platform::AudioVoice& ambienceSource() { return *ambienceSource_; }

    void Awake() override;

private:
    void StartFade(float target);
    Platform::Sequence FadeSequence(float target);
    void SetVolumes(float volume);
    bool FadingOut() const;

    std::unique_ptr<Platform::AudioVoice> musicSource_;
    std::unique_ptr<Platform::AudioVoice> ambienceSource_;
    Platform::SequenceHandle fade_;
    float fadeTarget_ = 0.0f;
};

}  // namespace Mellop::Core
