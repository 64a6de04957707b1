/*
 * Carries voice changes from the frame thread to whichever thread mixes, and turns voices and
 * fading tails into stereo blocks. Changes pass through Send into the ring under a sequence
 * number, Commit hands them over, and Mix applies them before it renders, advances the clock and
 * publishes a snapshot. The sequence number ties the two sides together: the snapshot reports how
 * far the commands have got, and Collect compares that with what was retired to free slots and
 * clips. In pulled output that nobody hears, voices stay where they are until a command or a query
 * moves them to the clock.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "platform/AudioVoice.h"
#include "platform/Errors.h"

namespace Mellop::Platform {

namespace {

// The steady clock does not jump when the system time is set. Its epoch is arbitrary, so only
// differences between two readings mean anything; a published time of 0 stands for "no estimate".
std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Ramps get at least one frame even at a very low rate; at 48000 Hz they take 48000 * 0.005 = 240
// frames.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate),
      rampFrames_(std::max(1, static_cast<int>(std::lround(sampleRate * kRampSeconds)))),
      clock_(sampleRate),
      voices_(std::make_unique<MixerVoice[]>(kMaxVoices)),
      acquired_(std::make_unique<bool[]>(kMaxVoices)),
      tails_(std::make_unique<MixerVoice[]>(kMaxTails)),
      snapshots_(std::make_unique<TripleBuffer<AudioMixerSnapshot>>()),
      onDemand_(std::make_unique<AudioVoiceSnapshot[]>(kMaxVoices)),
      stretched_(std::make_unique<bool[]>(kMaxVoices)),
      stretch_(sampleRate) {
    if (sampleRate <= 0) {
        throw ArgumentOutOfRangeError("sampleRate", sampleRate);
    }
    // Pushed from the highest slot down, because CreateVoice takes from the back: slot 0 is handed
    // out first.
    for (int slot = kMaxVoices - 1; slot >= 0; --slot) {
        freeSlots_.push_back(slot);
    }
    generations_.assign(kMaxVoices, 0);
}

AudioMixer::~AudioMixer() = default;

// Throws when no slot can be had. A released slot counts as free only once the mixer has applied
// its Release, so when the free list is empty but releases are pending, the mixer is made to catch
// up and the slots are collected again.
std::unique_ptr<AudioVoice> AudioMixer::CreateVoice() {
    Collect();
    if (freeSlots_.empty() && !releasedSlots_.empty()) {
        CatchUp();
        Collect();
    }
    if (freeSlots_.empty()) {
        throw IndexOutOfRangeError("audio voices: all " + std::to_string(kMaxVoices) + " are in use");
    }
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    // Raised before use, so a slot's first owner gets 1; Release resets the voice to generation 0.
    // A snapshot taken before this Acquire was applied therefore carries another number than the
    // new voice's.
    const std::uint32_t generation = ++generations_[static_cast<std::size_t>(slot)];
    AudioCommand command;
    command.type = AudioCommandType::Acquire;
    command.slot = static_cast<std::uint16_t>(slot);
    command.value = generation;
    const std::uint64_t sequence = Send(command);
    ++liveVoices_;
    return std::make_unique<AudioVoice>(AudioVoice::Token{}, *this, slot, generation, sequence);
}

// Collecting here sees what the mixer has reported so far; in real time, what this very commit
// releases is usually freed in a later frame.
void AudioMixer::Commit() {
    commands_.Commit();
    Collect();
}

void AudioMixer::SetListening(bool listening) {
    listening_.store(listening, std::memory_order_release);
}

void AudioMixer::SetStretch(double factor) {
    AudioCommand command;
    command.type = AudioCommandType::SetStretch;
    command.number = factor;
    Send(command);
    // Changes at once on the frame thread, while the stage itself follows when the mixer applies
    // the command.
    stretchLatency_ = TimeStretch::LatencySeconds(sampleRate_, factor);
}

void AudioMixer::SetRealtime(bool realtime) {
    realtime_.store(realtime, std::memory_order_release);
}

// Returns the command's sequence number; 0 from the ring means it was full. Making room commits
// the frame's earlier changes ahead of time, so in that rare case they can take effect a block
// before the later ones.
std::uint64_t AudioMixer::Send(const AudioCommand& command) {
    std::uint64_t sequence = commands_.TryPush(command);
    while (sequence == 0) {
        CatchUp();  // the ring is full: let the mixer take in what is there
        sequence = commands_.TryPush(command);
    }
    return sequence;
}

void AudioMixer::CatchUp() {
    commands_.Commit();
    if (!realtime()) {
        // Nothing else mixes: take the commands in here, as the next Mix would.
        ApplyCommands();
        // A block of 0 frames: the clock stays put, but the snapshot now reports the commands as
        // applied, which Collect needs to free anything.
        Publish(0);
        return;
    }
    // Rare (a full ring, or every voice slot released in this frame): the audio thread takes the
    // commands in within one block.
    const std::uint64_t target = commands_.pushed();
    // The mode is tested on each round, so the wait also ends if the output stops mixing in real
    // time.
    while (realtime() && Snapshot().appliedCommands < target) {
        std::this_thread::yield();
    }
}

const AudioMixerSnapshot& AudioMixer::Snapshot() const {
    return snapshots_->Read();
}

// On demand, the result lives in the slot's own entry and is overwritten by the next query for the
// same slot.
const AudioVoiceSnapshot& AudioMixer::VoiceSnapshot(int slot) const {
    if (!movedOnDemand_.load(std::memory_order_acquire)) {
        return Snapshot().voices[static_cast<std::size_t>(slot)];
    }
    // Pulled, so this is the thread that mixes: nothing else touches the voices.
    MixerVoice& voice = voices_[slot];
    voice.MoveTo(clock_.samples());
    voice.Describe(onDemand_[slot]);
    return onDemand_[slot];
}

// At 48 kHz with a block of 256 frames, 2 ms after publishing gives 96 samples; 10 ms would give
// 480 and is held at 256, so a late block cannot carry a position past what has been mixed.
double AudioMixer::SamplesSinceSnapshot(const AudioMixerSnapshot& snapshot) const {
    if (!realtime() || snapshot.publishedAtNanoseconds == 0) {
        return 0.0;
    }
    const double elapsed =
        static_cast<double>(SteadyNanoseconds() - snapshot.publishedAtNanoseconds) * 1e-9 * sampleRate_;
    return std::clamp(elapsed, 0.0, static_cast<double>(snapshot.blockFrames));
}

// The sequence is that of the command that made the voice let go of the clip; Collect keeps the
// clip until that command is safe.
void AudioMixer::Retire(std::shared_ptr<const AudioClip> clip, std::uint64_t sequence) {
    if (clip) {
        retiredClips_.push_back({std::move(clip), sequence});
    }
}

void AudioMixer::ReleaseSlot(int slot, std::uint64_t sequence) {
    releasedSlots_.push_back({slot, sequence});
    --liveVoices_;
}

// Clips wait for safeCommands, since a tail may still read them after the change was applied.
// Slots need only appliedCommands: a tail is a copy in an array of its own and does not hold the
// voice's slot.
void AudioMixer::Collect() {
    const AudioMixerSnapshot& snapshot = Snapshot();
    std::erase_if(retiredClips_, [&](const RetiredClip& r) { return r.sequence <= snapshot.safeCommands; });
    std::erase_if(releasedSlots_, [&](const ReleasedSlot& r) {
        if (r.sequence > snapshot.appliedCommands) {
            return false;
        }
        freeSlots_.push_back(r.slot);
        return true;
    });
}

void AudioMixer::Mix(float* out, int frames) {
    const bool listening = this->listening();
    // Realtime output is excluded because a query would then move voices on the frame thread while
    // the audio thread uses them.
    const bool onDemand = !listening && !realtime();
    movedOnDemand_.store(onDemand, std::memory_order_release);
    ApplyCommands();
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    const std::int64_t clock = clock_.samples();
    if (listening) {
        // Streamed clips learn where their voices read before anything is waited for or mixed.
        for (int slot = 0; slot < kMaxVoices; ++slot) {
            if (acquired_[slot]) {
                voices_[slot].NoteReading(clock);
            }
        }
        for (int i = 0; i < tailCount_; ++i) {
            tails_[i].NoteReading(clock);
        }
    }
    if (waitForDecoding_) {
        for (int slot = 0; slot < kMaxVoices; ++slot) {
            if (acquired_[slot]) {
                voices_[slot].WaitForSamples(frames, clock, listening);
            }
        }
        for (int i = 0; i < tailCount_ && listening; ++i) {
            tails_[i].WaitForSamples(frames, clock, listening);
        }
    }
    // The stretch stage's voices mix into a block of their own, which the stage then adds in.
    const bool stretching = listening && stretch_.active();
    if (stretching) {
        stretchBus_.assign(2 * static_cast<std::size_t>(frames), 0.0f);
    }
    for (int slot = 0; slot < kMaxVoices && !onDemand; ++slot) {
        if (!acquired_[slot]) {
            continue;
        }
        // Matters when listening starts after unheard pulled blocks: the voice was left behind and
        // has to reach the block's start before it renders.
        voices_[slot].MoveTo(clock);  // moved on demand before
        if (listening) {
            float* into = stretching && stretched_[slot] ? stretchBus_.data() : out;
            voices_[slot].Render(into, frames, clock, steadyStretches_);
        } else {
            voices_[slot].Advance(frames, clock);
        }
    }
    for (int i = 0; i < tailCount_;) {
        if (listening) {
            tails_[i].Render(out, frames, clock, steadyStretches_);
        } else {
            tails_[i].Advance(frames, clock);
        }
        if (tails_[i].tailDone()) {
            // The last tail fills the gap and i stays, so the tail moved here is still handled in
            // this block.
            tails_[i] = tails_[--tailCount_];
        } else {
            ++i;
        }
    }
    if (stretching) {
        stretch_.Process(stretchBus_.data(), out, frames);
    }
    if (listening) {
        // Hard limit at full scale; the game's levels keep well below it (see the listening check).
        for (std::ptrdiff_t i = 0; i < 2 * static_cast<std::ptrdiff_t>(frames); ++i) {
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
        }
    }
    // Advanced after the voices and before publishing: rendering uses the clock at the block's
    // start, the snapshot carries the one at its end.
    clock_.Advance(frames);
    Publish(frames);
}

void AudioMixer::ApplyCommands() {
    commands_.Drain(
        [this](const AudioCommand& command, std::uint64_t sequence) { Apply(command, sequence); });
}

// Has to run before the command changes the voice, since the tail continues the sound from the
// voice's present state. With all tails taken, the cut simply has no fade.
void AudioMixer::SpawnTail(const MixerVoice& voice, std::uint64_t sequence) {
    if (voice.sounding() && tailCount_ < kMaxTails) {
        tails_[tailCount_++] = voice.MakeTail(sequence);
    }
}

// Commands that break off the sound (a new clip, a stop, a pause, a seek, a scheduled start, a
// release) leave a tail first. Volume, pitch and loop changes do not, as the voice plays on
// through them.
void AudioMixer::Apply(const AudioCommand& command, std::uint64_t sequence) {
    MixerVoice& voice = voices_[command.slot];
    const std::int64_t clock = clock_.samples();
    voice.MoveTo(clock);  // a voice moved on demand takes a command where it is now
    switch (command.type) {
        case AudioCommandType::Acquire:
            voice.Reset(static_cast<std::uint32_t>(command.value), rampFrames_);
            voice.MoveTo(clock);
            acquired_[command.slot] = true;
            stretched_[command.slot] = false;
            break;
        case AudioCommandType::Release:
            SpawnTail(voice, sequence);
            voice.Reset(0, rampFrames_);
            acquired_[command.slot] = false;
            break;
        case AudioCommandType::SetClip:
            SpawnTail(voice, sequence);
            voice.SetClip(command.clip);
            break;
        case AudioCommandType::SetVolume:
            voice.SetVolume(static_cast<float>(command.number));
            break;
        case AudioCommandType::SetPitch:
            voice.SetPitch(command.number);
            break;
        case AudioCommandType::SetLoop:
            voice.SetLoop(command.value != 0);
            break;
        case AudioCommandType::Play:
            // Play on a paused voice resumes it instead of starting it afresh.
            if (voice.state() == AudioVoiceState::Paused) {
                voice.UnPause(clock);
            } else {
                voice.Play();
            }
            break;
        case AudioCommandType::PlayScheduled:
            SpawnTail(voice, sequence);
            voice.PlayScheduled(command.value);
            break;
        case AudioCommandType::Stop:
            SpawnTail(voice, sequence);
            voice.Stop();
            break;
        case AudioCommandType::Pause:
            SpawnTail(voice, sequence);
            voice.Pause(clock);
            break;
        case AudioCommandType::UnPause:
            voice.UnPause(clock);
            break;
        case AudioCommandType::SetPosition:
            SpawnTail(voice, sequence);
            voice.SetPosition(command.value);
            break;
        case AudioCommandType::SetStretched:
            stretched_[command.slot] = command.value != 0;
            break;
        case AudioCommandType::SetStretch:
            stretch_.SetPitch(command.number);
            break;
    }
}

// Buffers take turns, so the one written here may hold an older block's values; the counters,
// clock and times are all set anew.
void AudioMixer::Publish(int blockFrames) {
    AudioMixerSnapshot& snapshot = snapshots_->WriteBuffer();
    snapshot.appliedCommands = commands_.consumed();
    std::uint64_t safe = snapshot.appliedCommands;
    for (int i = 0; i < tailCount_; ++i) {
        // A tail holds back the command that created it and all later ones: with 12 commands
        // applied and a tail from command 10, safe is 9, so a clip retired by command 10 stays
        // until that tail has ended.
        safe = std::min(safe, tails_[i].tailCreatedBy() - 1);
    }
    snapshot.safeCommands = safe;
    snapshot.clock = clock_.samples();
    snapshot.blockFrames = blockFrames;
    // With no frames mixed there is no block to estimate within, so the time stays 0 and
    // SamplesSinceSnapshot returns 0.
    snapshot.publishedAtNanoseconds = realtime() && blockFrames > 0 ? SteadyNanoseconds() : 0;
    // Voices moved on demand are described when asked (VoiceSnapshot).
    for (int slot = 0; slot < kMaxVoices && !movedOnDemand_.load(std::memory_order_relaxed); ++slot) {
        voices_[slot].Describe(snapshot.voices[static_cast<std::size_t>(slot)]);
    }
    snapshots_->Publish();
}

}  // namespace Mellop::Platform
