#pragma once
// A voice of the mixer, as the game uses it: plays one clip at a volume and a pitch, once or
// looping, and can start on a given sample of the audio clock.
//
// Units: volume is a gain in [0, 1]; pitch is the playback rate (1.2 plays 20 % faster and
// higher), in [0, AudioMixer::kMaxPitch]; positions are in the clip's own samples (divide by
// `frequency()` for seconds of the clip).
//
// Frame thread only. Changes reach the mixer at the frame loop's next Commit; what the voice
// answers in between is what it was told (after Play it is playing, after Stop its position is 0).
// Once the mixer has taken a change in, the voice reports what the mixer does: a clip that does
// not loop ends by itself (the voice stops and rewinds to 0), and the position moves on.
//
// Rules:
// - Play starts from the current position (0 after Stop or a new clip); on a paused voice it goes
//   on like UnPause; on a playing or scheduled voice it does nothing.
// - PlayScheduled(S) plays from the clip's start on clock sample S exactly; voices given the same
//   S start on the same output sample. It counts as playing at once, with position 0 until S.
// - Pause keeps the position (a scheduled voice keeps the rest of its wait); UnPause goes on.
// - Stop stops and rewinds to 0. SetClip stops and rewinds too.
// - Play and PlayScheduled ask for the clip's samples when it waits to be asked
//   (AudioClip::RequestDecode).
#include <cstdint>
#include <memory>

#include "platform/AudioClip.h"
#include "platform/AudioCommand.h"
#include "platform/AudioVoiceState.h"

namespace Mellop::Platform {

class AudioMixer;

class AudioVoice {
public:
    // Voices are made by AudioMixer::CreateVoice.
    class Token {
        Token() = default;
        friend class AudioMixer;
    };
    AudioVoice(Token, AudioMixer& mixer, int slot, std::uint32_t generation, std::uint64_t createdBy);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    // Whether the voice plays through the mixer's stretch stage (AudioMixer::SetStretch); false
    // unless set.
    void SetStretched(bool stretched);

    void Play();
    void PlayScheduled(std::int64_t clockSample);
    void Stop();
    void Pause();
    void UnPause();

    AudioVoiceState state() const;
    // Playing or scheduled.
    bool isPlaying() const;
    bool isPaused() const { return state() == AudioVoiceState::Paused; }

    // Play position in the clip's own samples; fractional at pitches other than 1.
    double position() const;
    // The same, rounded down to a whole sample.
    std::int64_t positionSamples() const;
    // Moves the play position (clip samples, 0 to the clip's length).
    void SetPosition(std::int64_t clipSamples);

    // The clip's sample rate, 0 without a clip.
    int frequency() const { return clip_ ? clip_->frequency() : 0; }

private:
    std::uint64_t Send(AudioCommandType type, std::int64_t value = 0, double number = 0.0,
                       const AudioClip* clip = nullptr);
    std::int64_t PositionFixed() const;
    void SetCommandedState(AudioVoiceState state, std::uint64_t sequence);
    void SetCommandedPosition(std::int64_t storedFixed, std::uint64_t sequence);

    AudioMixer& mixer_;
    int slot_;
    std::uint32_t generation_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;

    // What the voice was last told, until the mixer has taken it in.
    AudioVoiceState commandedState_ = AudioVoiceState::Stopped;
    bool pausedWhileScheduled_ = false;
    std::uint64_t stateSequence_;
    std::int64_t commandedPosition_ = 0;  // stored frames, 32.32
    std::uint64_t positionSequence_;
};

}  // namespace Mellop::Platform
