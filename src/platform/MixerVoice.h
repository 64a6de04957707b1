#pragma once
// One voice as the audio thread sees it: the clip it reads, where it is, how fast it moves and
// how loud it is, and the rendering of its samples into the output block.
//
// Units: positions in stored frames of the clip (the mixer's output rate), 32.32 fixed point, so
// that a voice moves by exactly the same amount on every sample and voices started together stay
// sample-aligned. The step (stored frames per output sample) is the pitch.
//
// Reading between stored frames uses 4-point cubic (Catmull-Rom) interpolation. Volume and pitch
// changes of a sounding voice ramp linearly over `rampFrames` (a few milliseconds) instead of
// jumping, and a voice that starts in the middle of its clip fades in over the same time. A
// sounding voice that is cut (stop, pause, a jump, a new clip) leaves a tail: a copy that fades
// out over the ramp while the voice itself moves on, so no cut clicks.
//
// Only the audio thread touches these objects.
#include <cstdint>

#include "platform/AudioClip.h"
#include "platform/AudioMixerSnapshot.h"
#include "platform/AudioVoiceState.h"

namespace Mellop::Platform {

class MixerVoice {
public:
    // A fresh voice: no clip, volume 1, pitch 1, no loop, stopped.
    void Reset(std::uint32_t generation, int rampFrames);

    // Commands; `clock` is the audio clock at the start of the block they apply before.
    void SetClip(const AudioClip* clip);
    void SetVolume(float volume);
    void SetPitch(double pitch);
    void SetLoop(bool loop) { loop_ = loop; }
    void Play();
    void PlayScheduled(std::int64_t startSample);
    void Stop();
    void Pause(std::int64_t clock);
    void UnPause(std::int64_t clock);
    void SetPosition(std::int64_t position);

    AudioVoiceState state() const { return state_; }
    // The clip this voice reads in the block of `frames` starting at `clock`; nullptr when it
    // does not play in it.
    const AudioClip* ClipPlayedIn(int frames, std::int64_t clock) const;
    // Audible now: a cut would click without a tail.
    bool sounding() const;
    // A copy that fades out from where this voice is, for a cut; `createdBy` is the command that
    // made it (its clip stays alive until the tail is done).
    MixerVoice MakeTail(std::uint64_t createdBy) const;
    bool tailDone() const { return state_ != AudioVoiceState::Playing; }
    std::uint64_t tailCreatedBy() const { return tailCreatedBy_; }

    // Adds this voice into `frames` stereo frames of `out`, the block starting at `clock`.
    // `steadyStretches` false renders every sample through the general per-sample path (the
    // benchmark's and the tests' reference: the output is bit-identical either way).
    void Render(float* out, int frames, std::int64_t clock, bool steadyStretches = true);
    // Moves this voice through the block starting at `clock` exactly as Render would (position,
    // loops, its end, ramps, a scheduled start) without computing a sample: for output nobody
    // hears.
    void Advance(int frames, std::int64_t clock);
    // Moves this voice on from where it was last mixed or moved to the block boundary `clock`,
    // exactly as mixing every block in between would have (output nobody hears moves a voice
    // only when someone asks where it is, or before a command changes it).
    void MoveTo(std::int64_t clock);

    void Describe(AudioVoiceSnapshot& snapshot) const;

    // A streamed clip: tells its stream where this voice reads from in the block starting at
    // `clock` (before the block is mixed, so that the loader keeps decoding ahead of it).
    void NoteReading(std::int64_t clock) const;
    // Waits until every sample this voice reads in the block of `frames` starting at `clock` is
    // decoded (a pulled output that waits for decoding); a stream only when `listening`.
    void WaitForSamples(int frames, std::int64_t clock, bool listening) const;

private:
    // The scheduled start within the block: the first frame the voice plays on, or -1 when it
    // does not play in this block.
    int Begin(int frames, std::int64_t clock);
    void RenderFrames(float* out, int frames, bool steadyStretches);
    // The clip frame this voice reads first in the block starting at `clock`.
    std::int64_t FrameAt(std::int64_t clock) const;
    // `frames` samples with no ramp running and every neighbour read inside the decoded clip.
    void RenderSteady(float* out, int frames);
    void AdvanceFrames(int frames);
    // A stretch with no ramp running: straight to where the samples one by one would lead.
    void AdvanceSteady(std::int64_t frames);
    // The per-sample ramp of gain and step after a sample; false when a tail has faded out.
    bool StepRamps();
    void FadeInFromSilence();
    void StartRamp();
    bool WrapOrEnd();

    const AudioClip* clip_ = nullptr;
    std::uint32_t generation_ = 0;
    AudioVoiceState state_ = AudioVoiceState::Stopped;
    bool loop_ = false;
    bool tail_ = false;
    std::uint64_t tailCreatedBy_ = 0;
    int rampFrames_ = 1;

    std::int64_t movedTo_ = 0;       // the clock sample this voice has been mixed or moved to
    std::int64_t position_ = 0;      // stored frames, 32.32
    std::int64_t startSample_ = 0;   // while scheduled
    std::int64_t pausedDelay_ = -1;  // samples still to wait when paused while scheduled, else -1

    std::int64_t step_ = 0;  // 32.32
    std::int64_t stepTarget_ = 0;
    std::int64_t stepDelta_ = 0;
    int stepRampLeft_ = 0;

    float gain_ = 1.0f;
    float gainTarget_ = 1.0f;
    float gainDelta_ = 0.0f;
    int gainRampLeft_ = 0;
};

}  // namespace Mellop::Platform
