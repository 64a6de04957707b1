/*
 * Plays the menu loop and its background layer on two looping voices that share one volume.
 * PlayMenu and StopMenu only choose a target volume; StartFade replaces the running fade with a
 * new FadeSequence, which starts and stops the voices itself. SetTrack and PlayTrack change clips
 * and positions and leave the volume to the fades.
 */
#include "audio/MenuAudio.h"

#include <algorithm>
#include <utility>

#include "platform/Time.h"

namespace Mellop::Core {

MenuAudio::MenuAudio(Platform::AudioMixer& mixer)
    : musicSource_(mixer.CreateVoice()), ambienceSource_(mixer.CreateVoice()) {
    musicSource_->SetLoop(true);
    ambienceSource_->SetLoop(true);
}

void MenuAudio::Awake() {
    RegisterInstance(this);
    // A fade starts from the voice's current volume, so the first fade in has to find it at 0.
    SetVolumes(0.0f);
}

void MenuAudio::SetTrack(Platform::AudioClipPtr menuLoop, Platform::AudioClipPtr menuBGLoop) {
    MenuAudio* menu = instance();
    if (menu == nullptr) {
        return;
    }
    // Both are heard soon, on the menus: their samples are wanted now, not when they first play.
    for (const Platform::AudioClipPtr* clip : {&menuLoop, &menuBGLoop}) {
        if (*clip) {
            (*clip)->RequestDecode();
        }
    }
    menu->musicSource_->SetClip(std::move(menuLoop));
    menu->ambienceSource_->SetClip(std::move(menuBGLoop));
    menu->musicSource_->SetPosition(0);
    menu->ambienceSource_->SetPosition(0);
}

void MenuAudio::PlayTrack() {
    MenuAudio* menu = instance();
    if (menu == nullptr) {
        return;
    }
    menu->ambienceSource_->SetPosition(0);
    menu->musicSource_->SetPosition(0);
    menu->musicSource_->Play();
    menu->ambienceSource_->Play();
}

void MenuAudio::PlayMenu() {
    MenuAudio* menu = instance();
    // On already, unless it is on its way out: then it turns back from the volume it has reached
    // (otherwise a quick return to the menus would leave them silent).
    if (menu == nullptr || (menu->playing && !menu->FadingOut())) {
        return;
    }
    menu->StartFade(menu->maxVolume);
}

void MenuAudio::StopMenu() {
    MenuAudio* menu = instance();
    if (menu == nullptr || !menu->playing) {
        return;
    }
    menu->StartFade(0.0f);
}

void MenuAudio::Pause() {
    musicSource_->Pause();
    ambienceSource_->Pause();
}

void MenuAudio::Resume() {
    musicSource_->UnPause();
    ambienceSource_->UnPause();
}

bool MenuAudio::FadingOut() const {
    // The target keeps its value after a fade has ended, so it means something only while the
    // sequence runs.
    return IsRunning(fade_) && fadeTarget_ <= 0.0f;
}

void MenuAudio::StartFade(float target) {
    // Two fades at once would both write the volumes each frame. The new one takes the full
    // fadeDuration, however short the way left.
    StopSequence(fade_);
    fadeTarget_ = target;
    fade_ = StartSequence(FadeSequence(target));
}

void MenuAudio::SetVolumes(float volume) {
    musicSource_->SetVolume(volume);
    ambienceSource_->SetVolume(volume);
}

Platform::Sequence MenuAudio::FadeSequence(float target) {
    const float start = musicSource_->volume();
    if (target > 0.0f) {
        musicSource_->Play();
        ambienceSource_->Play();
        playing = true;
    }
    const double begin = time().unscaledTime();
    while (true) {
        const double elapsed = time().unscaledTime() - begin;
        // Tested before the division below, so a fadeDuration of 0 leaves the loop at once and
        // jumps to the target.
        if (elapsed >= fadeDuration) {
            break;
        }
        const float progress = std::clamp(static_cast<float>(elapsed / fadeDuration), 0.0f, 1.0f);
        // Fading from 0.5 to 0 over 1 s, the volume after 0.25 s is 0.5 + (0 - 0.5) * 0.25 =
        // 0.375.
        SetVolumes(start + (target - start) * progress);
        co_await Platform::NextFrame{};
    }
    // The last step in the loop falls short of the target, so the exact value is set here.
    SetVolumes(target);
    if (target <= 0.0f) {
        // Cleared only now, so `playing` is still true during a fade out and PlayMenu needs
        // FadingOut to tell the two apart.
        playing = false;
        musicSource_->Stop();
        ambienceSource_->Stop();
    }
}

}  // namespace Mellop::Core
