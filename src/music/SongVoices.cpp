/*
 * Turns a song into a set of mixer voices and drives them as one group. Build must come first: it
 * fills two lists, music and notes, that the other methods walk, and records the base voice and
 * its sample rate, from which SongTime reads the clock. Starting, pausing and pitch changes go to
 * both lists alike, which keeps the voices in step. What the player hears is then chosen by volume
 * alone, so a muted voice keeps its place in the song.
 */
#include "music/SongVoices.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace Mellop::Core {

SongVoices::SongVoices(Platform::AudioMixer& mixer, ClipSource clips)
    : mixer_(mixer), clips_(std::move(clips)) {}

Platform::AudioClipPtr SongVoices::Clip(const ClipRef& clip) const {
    // An empty std::function throws when called, so a missing clip source is caught here along
    // with an empty reference.
    return clip.empty() || !clips_ ? nullptr : clips_(clip);
}

void SongVoices::Build(const TrackData& song, float pitch) {
    audioSources.clear();
    noteSources.clear();
    // The old base voice went with the cleared list, so the pointer must not outlive it.
    musicSource = nullptr;

    Stem base;
    base.clip = song.baseTrack;
    base.energy = BaseTrackEnergy;
    Platform::AudioClipPtr baseClip = Clip(base.clip);
    // Rate and length are read before the clip is moved into its voice below.
    trackFrequency = baseClip ? static_cast<float>(baseClip->frequency()) : 0.0f;
    trackLength = baseClip ? static_cast<float>(baseClip->length()) : 0.0f;
    if (!baseClip) {
        Platform::Log::Error("Song \"" + song.assetName +
                             "\" has no base track clip: its rounds cannot start");
    }
    audioSources.emplace_back(mixer_, base, std::move(baseClip), pitch);
    musicSource = audioSources.front().source.get();
    audioSources.front().source->SetStretched(true);

    for (const Stem& stem : song.stems) {
        audioSources.emplace_back(mixer_, stem, Clip(stem.clip), pitch);
        audioSources.back().source->SetStretched(true);
    }
    for (const ClipRef& noteClip : song.noteTracks) {
        // Only the clip is filled in: note voices are switched by track index in SetNoteVolumes,
        // never by an energy threshold.
        Stem noteStem;
        noteStem.clip = noteClip;
        noteSources.emplace_back(mixer_, noteStem, Clip(noteStem.clip), pitch);
        noteSources.back().source->SetVolume(1.0f);
        noteSources.back().source->SetStretched(true);
    }
}

void SongVoices::ForEachClip(const std::function<void(const Platform::AudioClip&)>& act) const {
    for (const std::vector<TrackAudioSource>* voices : {&audioSources, &noteSources}) {
        for (const TrackAudioSource& voice : *voices) {
            // Voices without a clip are skipped, so UnreadableClip does not report a reference
            // that gave none.
            if (const Platform::AudioClipPtr& clip = voice.source->clip()) {
                act(*clip);
            }
        }
    }
}

void SongVoices::RequestDecode() const {
    ForEachClip([](const Platform::AudioClip& clip) { clip.RequestDecode(); });
}

void SongVoices::DecodeNow() const {
    // All requests go out before the first wait, so no clip's decoding has to wait for the loop to
    // reach it.
    RequestDecode();
    ForEachClip([](const Platform::AudioClip& clip) { clip.WaitUntilLoaded(); });
}

std::optional<std::string> SongVoices::UnreadableClip() const {
    std::optional<std::string> unreadable;
    ForEachClip([&unreadable](const Platform::AudioClip& clip) {
        clip.OpenHeader();
        if (!unreadable && clip.failed()) {
            unreadable = clip.name();
        }
    });
    return unreadable;
}

void SongVoices::PlayScheduled(float delay) {
    // One clock sample for every voice, so that they all start on the same output sample.
    const std::int64_t start = mixer_.clock().SampleAfter(delay);
    for (TrackAudioSource& music : audioSources) {
        music.source->PlayScheduled(start);
    }
    for (TrackAudioSource& note : noteSources) {
        note.source->PlayScheduled(start);
    }
}

void SongVoices::PlayFrom(double songTime) {
    for (std::vector<TrackAudioSource>* voices : {&audioSources, &noteSources}) {
        for (TrackAudioSource& voice : *voices) {
            Platform::AudioVoice& source = *voice.source;
            if (source.clip() != nullptr) {
                // Each clip in its own samples: a stem recorded at another rate keeps in step.
                const auto at = static_cast<std::int64_t>(songTime * source.frequency());
                // At song time 2.5 a voice of 44100 Hz starts at sample 110250 and one of 48000 Hz
                // at 120000. A negative time becomes 0, and a time past a shorter clip's end
                // becomes its sample count.
                source.SetPosition(std::clamp<std::int64_t>(at, 0, source.clip()->samples()));
            }
            source.Play();
        }
    }
}

void SongVoices::SetSpeed(float speed) {
    // Sets the mixer's stage only; the slower rate itself has to come through SetPitches. At speed
    // 0.5 the stretch is 2, which makes up for voices running at half rate. Speed must not be 0.
    mixer_.SetStretch(1.0 / static_cast<double>(speed));
}

void SongVoices::SetPitches(float pitch) {
    for (TrackAudioSource& note : noteSources) {
        note.source->SetPitch(pitch);
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->SetPitch(pitch);
    }
}

void SongVoices::SetNoteVolumes(int noteTrack) {
    for (std::size_t i = 0; i < noteSources.size(); ++i) {
        // The index is compared as a signed int, so a noteTrack of -1 mutes all; unsigned, it
        // would turn into a huge number and let all be heard. With noteTrack 1, voices 0 and 1
        // sound and voice 2 is silent.
        noteSources[i].source->SetVolume(static_cast<int>(i) <= noteTrack ? 1.0f : 0.0f);
    }
}

void SongVoices::SetMusicVolumes(float energy, int energyTrack) {
    for (TrackAudioSource& music : audioSources) {
        music.source->SetVolume(energy >= music.stem.GetEnergy(energyTrack) ? 1.0f : 0.0f);
    }
}

void SongVoices::StopNotes() {
    for (TrackAudioSource& note : noteSources) {
        // Volume rather than Stop: the voice runs on silently, and SetNoteVolumes can bring it
        // back at the right place.
        note.source->SetVolume(0.0f);
    }
}

void SongVoices::Pause() {
    for (TrackAudioSource& note : noteSources) {
        note.source->Pause();
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->Pause();
    }
}

void SongVoices::Play() {
    for (TrackAudioSource& note : noteSources) {
        note.source->Play();
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->Play();
    }
}

void SongVoices::UnPause() {
    for (TrackAudioSource& music : audioSources) {
        music.source->UnPause();
    }
    for (TrackAudioSource& note : noteSources) {
        note.source->UnPause();
    }
}

void SongVoices::Stop() {
    for (TrackAudioSource& music : audioSources) {
        music.source->Stop();
    }
    for (TrackAudioSource& note : noteSources) {
        note.source->Stop();
    }
}

bool SongVoices::BasePlaying() const {
    return musicSource != nullptr && musicSource->isPlaying();
}

double SongVoices::SongTime() const {
    // Needs a built song with a base clip, as neither the pointer nor a zero rate is checked.
    // Sample 66150 at 44100 Hz gives 1.5 s, whatever the pitch.
    return musicSource->position() / static_cast<double>(trackFrequency);
}

}  // namespace Mellop::Core
