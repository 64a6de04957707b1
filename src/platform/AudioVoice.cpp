/*
 * Turns playback calls into numbered commands for the mixer and answers queries from two sources.
 * Send returns the command's sequence number, and calls that change state or position store the
 * expected result with it. state() and PositionFixed() give the stored answer until the mixer's
 * snapshot has applied that command, and work from the snapshot afterwards. State and position
 * have separate numbers, so a seek leaves the reported state alone. Clips reach the mixer as raw
 * pointers, which is why an old clip goes to Retire with the number of the command that replaces
 * it.
 */
#include "platform/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/AudioMixer.h"
#include "platform/Errors.h"

namespace Mellop::Platform {

namespace {

// Needed before std::clamp, which would let a NaN through because comparisons with it are false.
void RequireFinite(float value, const char* parameter) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string(parameter) + ": not a finite number");
    }
}

}  // namespace

// Both numbers start at the creating command, so the voice reports Stopped at position 0 until the
// mixer has applied it.
AudioVoice::AudioVoice(Token, AudioMixer& mixer, int slot, std::uint32_t generation, std::uint64_t createdBy)
    : mixer_(mixer),
      slot_(slot),
      generation_(generation),
      stateSequence_(createdBy),
      positionSequence_(createdBy) {}

// Release goes first, as the clip and the slot are given up under its sequence number.
AudioVoice::~AudioVoice() {
    const std::uint64_t sequence = Send(AudioCommandType::Release);
    mixer_.Retire(std::move(clip_), sequence);
    mixer_.ReleaseSlot(slot_, sequence);
}

std::uint64_t AudioVoice::Send(AudioCommandType type, std::int64_t value, double number,
                               const AudioClip* clip) {
    AudioCommand command;
    command.type = type;
    command.slot = static_cast<std::uint16_t>(slot_);
    command.clip = clip;
    command.value = value;
    command.number = number;
    return mixer_.Send(command);
}

void AudioVoice::SetCommandedState(AudioVoiceState state, std::uint64_t sequence) {
    commandedState_ = state;
    stateSequence_ = sequence;
}

void AudioVoice::SetCommandedPosition(std::int64_t storedFixed, std::uint64_t sequence) {
    commandedPosition_ = storedFixed;
    positionSequence_ = sequence;
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        clip->OpenHeader();  // here, so that the audio thread never opens a file
    }
    const std::uint64_t sequence = Send(AudioCommandType::SetClip, 0, 0.0, clip.get());
    // The old clip has to leave clip_ before the new one is moved in; a null new clip takes the
    // same path and leaves the voice empty.
    mixer_.Retire(std::move(clip_), sequence);
    clip_ = std::move(clip);
    SetCommandedState(AudioVoiceState::Stopped, sequence);
    SetCommandedPosition(0, sequence);
}

void AudioVoice::SetVolume(float volume) {
    RequireFinite(volume, "volume");
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Send(AudioCommandType::SetVolume, 0, volume_);
}

void AudioVoice::SetPitch(float pitch) {
    RequireFinite(pitch, "pitch");
    pitch_ = std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch);
    Send(AudioCommandType::SetPitch, 0, pitch_);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    Send(AudioCommandType::SetLoop, loop ? 1 : 0);
}

void AudioVoice::SetStretched(bool stretched) {
    Send(AudioCommandType::SetStretched, stretched ? 1 : 0);
}

void AudioVoice::Play() {
    const AudioVoiceState before = state();
    const std::uint64_t sequence = Send(AudioCommandType::Play);
    // Without a clip the command is still sent, but the recorded state stays.
    if (!clip_) {
        return;
    }
    clip_->RequestDecode();
    switch (before) {
        case AudioVoiceState::Stopped:
            SetCommandedState(AudioVoiceState::Playing, sequence);
            break;
        case AudioVoiceState::Paused:
            SetCommandedState(pausedWhileScheduled_ ? AudioVoiceState::Scheduled : AudioVoiceState::Playing,
                              sequence);
            break;
        case AudioVoiceState::Playing:
        case AudioVoiceState::Scheduled:
            // Same state, newer number: if the clip runs out before the mixer takes this Play in,
            // the voice goes on answering as before until then.
            SetCommandedState(before, sequence);
            break;
    }
}

void AudioVoice::PlayScheduled(std::int64_t clockSample) {
    const std::uint64_t sequence = Send(AudioCommandType::PlayScheduled, clockSample);
    if (!clip_) {
        return;
    }
    clip_->RequestDecode();
    SetCommandedState(AudioVoiceState::Scheduled, sequence);
    SetCommandedPosition(0, sequence);
}

void AudioVoice::Stop() {
    const std::uint64_t sequence = Send(AudioCommandType::Stop);
    SetCommandedState(AudioVoiceState::Stopped, sequence);
    SetCommandedPosition(0, sequence);
}

void AudioVoice::Pause() {
    const AudioVoiceState before = state();
    const std::uint64_t sequence = Send(AudioCommandType::Pause);
    // A second Pause skips this, so pausedWhileScheduled_ keeps what the first one saw and UnPause
    // can return to that state.
    if (before == AudioVoiceState::Playing || before == AudioVoiceState::Scheduled) {
        pausedWhileScheduled_ = before == AudioVoiceState::Scheduled;
        SetCommandedState(AudioVoiceState::Paused, sequence);
    }
}

void AudioVoice::UnPause() {
    const AudioVoiceState before = state();
    const std::uint64_t sequence = Send(AudioCommandType::UnPause);
    if (before == AudioVoiceState::Paused) {
        SetCommandedState(pausedWhileScheduled_ ? AudioVoiceState::Scheduled : AudioVoiceState::Playing,
                          sequence);
    }
}

AudioVoiceState AudioVoice::state() const {
    const AudioMixerSnapshot& snapshot = mixer_.Snapshot();
    const AudioVoiceSnapshot& voice = mixer_.VoiceSnapshot(slot_);
    // If Play was command 42, a snapshot with 41 applied still gets the stored answer, and one
    // with 42 gives the mixer's. With a different generation, the slot's entry is not about this
    // voice.
    if (snapshot.appliedCommands < stateSequence_ || voice.generation != generation_) {
        return commandedState_;
    }
    return voice.state;
}

bool AudioVoice::isPlaying() const {
    const AudioVoiceState current = state();
    return current == AudioVoiceState::Playing || current == AudioVoiceState::Scheduled;
}

std::int64_t AudioVoice::PositionFixed() const {
    const AudioMixerSnapshot& snapshot = mixer_.Snapshot();
    const AudioVoiceSnapshot& voice = mixer_.VoiceSnapshot(slot_);
    if (snapshot.appliedCommands < positionSequence_ || voice.generation != generation_) {
        return commandedPosition_;
    }
    if (snapshot.appliedCommands < stateSequence_ || !clip_) {
        return voice.position;  // a start, pause or stop is on its way: hold
    }
    // In real time, move on from the last block by the time since it was mixed.
    const double elapsed = mixer_.SamplesSinceSnapshot(snapshot);
    if (elapsed <= 0.0) {
        return voice.position;
    }
    std::int64_t position = voice.position;
    if (voice.state == AudioVoiceState::Playing) {
        // The step is in 32.32 stored frames per output sample: 480 samples at a step of 1.5
        // frames add 720 frames.
        position += static_cast<std::int64_t>(elapsed * static_cast<double>(voice.step));
    } else if (voice.state == AudioVoiceState::Scheduled) {
        // With the clock at 1000, a start at 1200 and 300 samples elapsed, the voice has run for
        // 100; with 150 elapsed the result is -50 and the position holds.
        const double sinceStart = static_cast<double>(snapshot.clock - voice.startSample) + elapsed;
        if (sinceStart > 0.0) {
            position = static_cast<std::int64_t>(sinceStart * static_cast<double>(voice.step));
        }
    } else {
        return position;
    }
    const std::int64_t end = clip_->storedFrames() * static_cast<std::int64_t>(AudioClip::kFixedOne);
    if (end <= 0) {
        return 0;
    }
    // The estimate can run past the end before a snapshot reports it: at 12 frames into a 10-frame
    // clip, a loop gives 2 and a single play 10.
    return loop_ ? position % end : std::min(position, end);
}

double AudioVoice::position() const {
    if (!clip_) {
        return 0.0;
    }
    return clip_->ToClipSamples(PositionFixed());
}

std::int64_t AudioVoice::positionSamples() const {
    return static_cast<std::int64_t>(std::floor(position()));
}

void AudioVoice::SetPosition(std::int64_t clipSamples) {
    // The clip's full length is accepted as a position; without a clip only 0 is.
    if (clipSamples < 0 || (clip_ && clipSamples > clip_->samples()) || (!clip_ && clipSamples != 0)) {
        throw ArgumentOutOfRangeError("clipSamples", clipSamples);
    }
    const std::int64_t fixed = clip_ ? clip_->ToStoredFixed(static_cast<double>(clipSamples)) : 0;
    const std::uint64_t sequence = Send(AudioCommandType::SetPosition, fixed);
    SetCommandedPosition(fixed, sequence);
}

}  // namespace Mellop::Platform
