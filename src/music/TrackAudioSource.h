#pragma once
// One looping music voice of the current song and the stem it plays: the base track, a stem, or a
// note track. The voice is made silent, stopped and looping, at the given pitch; it belongs to
// this record and goes with it (the mixer must outlive it).
#include <memory>

#include "core/Stem.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"

namespace Mellop::Core {

struct TrackAudioSource {
    // `clip` is the stem's clip as the audio code loaded it (nullptr: a voice that stays silent).
    TrackAudioSource(Platform::AudioMixer& mixer, const Stem& trackStem, Platform::AudioClipPtr clip,
                     float pitch);

    Stem stem;
    std::unique_ptr<Platform::AudioVoice> source;
};

}  // namespace Mellop::Core
