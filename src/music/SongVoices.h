#pragma once
// The looping voices of the current song on the platform mixer: the base track (entry 0 of the
// music voices, the clock source), one voice per stem, then one voice per note track. They are
// built afresh for every song, start together on one sample of the audio clock, share one pitch,
// and are paused, muted and stopped together.
//
// Music voices are heard when the music energy reaches their stem's threshold (one of six sets);
// note voices when their note track is in play. Units: seconds of song time for the base track's
// length and position, samples per second for its rate.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentRef.h"
#include "core/TrackData.h"
#include "music/TrackAudioSource.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"

namespace Mellop::Core {

class SongVoices {
public:
    // Turns a clip reference of the song into a clip (nullptr when it cannot: that voice is silent).
    using ClipSource = std::function<Platform::AudioClipPtr(const ClipRef&)>;

    // The base track waits for the first step of music energy under threshold set 0 and plays from
    // the start under the other five.
    static constexpr float BaseTrackEnergy = 0.1f;

    // The mixer must outlive the voices.
    SongVoices(Platform::AudioMixer& mixer, ClipSource clips);

    // Destroys the voices of the song before and makes this song's, silent and stopped at `pitch`;
    // the note voices are set to full volume. A song without a base clip is logged: its rounds
    // cannot start.
    void Build(const TrackData& song, float pitch);
    // The clip of a reference through the clip source; nullptr for an empty reference.
    Platform::AudioClipPtr Clip(const ClipRef& clip) const;

    // Asks every clip of the song to decode (a game is about to start): clips got on demand take
    // their memory from here on, not while the song only waits on the menus.
    void RequestDecode() const;
    // Asks every clip of the song to decode and waits until each has (a headless game that must
    // not begin before its sound is there).
    void DecodeNow() const;
    // The file name of the first clip of the song that could not be read (broken, cut short):
    // nullopt when every clip it has is sound so far. Opens the clips' headers (frame thread).
    std::optional<std::string> UnreadableClip() const;
    // Every music voice, then every note voice, starts from its beginning on the same sample of the
    // audio clock, `delay` seconds from now.
    void PlayScheduled(float delay);
    // Every music voice, then every note voice, plays on from song time `songTime` (seconds of the
    // base track) with the frame's other changes, so all on the same output sample.
    void PlayFrom(double songTime);
    // Note voices first, then music voices.
    void SetPitches(float pitch);
    // The song's voices play at `speed` times their pitch's rate with the pitch kept (the mixer's
    // stretch stage raises them by 1 / speed); 1: as recorded.
    void SetSpeed(float speed);
    // Seconds by which the mixer's stretch stage delays the song's voices (0 at speed 1).
    double StretchLatency() const { return mixer_.stretchLatency(); }
    // Note voice i is heard when i <= noteTrack, the highest note track in play.
    void SetNoteVolumes(int noteTrack);
    // A music voice is heard when `energy` reaches its stem's threshold of set `energyTrack`.
    void SetMusicVolumes(float energy, int energyTrack);
    // Every note voice silent.
    void StopNotes();

    // Note voices, then music voices.
    void Pause();
    // Starts every note voice, then every music voice, from where it is.
    void Play();
    // Music voices, then note voices.
    void UnPause();
    // Music voices, then note voices.
    void Stop();

    // The base voice is playing (a voice counts as playing from the moment it is scheduled).
    bool BasePlaying() const;
    // Song time of the base voice now: its play position over its own rate, seconds.
    double SongTime() const;

    std::vector<TrackAudioSource> audioSources;   // entry 0 the base track, then one per stem
    std::vector<TrackAudioSource> noteSources;    // in note-track order
    Platform::AudioVoice* musicSource = nullptr;  // the base track's voice: the clock
    float trackFrequency = 0.0f;                  // sample rate of the base clip; 0 without one
    float trackLength = 0.0f;                     // seconds of one round

private:
    // Every clip of the song's voices, the music first.
    void ForEachClip(const std::function<void(const Platform::AudioClip&)>& act) const;
    Platform::AudioMixer& mixer_;
    ClipSource clips_;
};

}  // namespace Mellop::Core
