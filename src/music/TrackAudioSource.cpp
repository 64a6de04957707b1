/*
 * Configures a fresh mixer voice before any playback, at volume zero, so a started voice stays
 * unheard until its owner raises the volume.
 */
#include "music/TrackAudioSource.h"

#include <utility>

namespace Mellop::Core {

TrackAudioSource::TrackAudioSource(Platform::AudioMixer& mixer, const Stem& trackStem,
                                   Platform::AudioClipPtr clip, float pitch)
    : stem(trackStem), source(mixer.CreateVoice()) {
    source->SetPitch(pitch);
    source->SetClip(std::move(clip));
    source->SetVolume(0.0f);
    source->SetLoop(true);
}

}  // namespace Mellop::Core
