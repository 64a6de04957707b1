#pragma once
// The game's mixer: every voice of the game summed into one stereo float stream.
//
// Two threads meet here. The frame thread creates voices and changes them (AudioVoice); each
// change becomes a command in a lock-free ring that the frame loop commits once per frame
// (Commit), so all changes of one frame take effect before the same output sample. The audio
// thread calls Mix for each block the output needs: it applies the committed commands, renders
// the voices, advances the audio clock and publishes a snapshot of every voice (state, position,
// step) through a triple buffer. Neither thread ever waits for the other while the game runs.
//
// Positions read between two blocks. In real time (a device or the paced thread drives Mix) a
// voice's position is the one of the last mixed block moved on by the time since that block was
// published, at the voice's pitch, capped at one block: positions then move smoothly from frame
// to frame and never run backwards across a block. When the frame loop pulls the mixer itself
// (the headless driver) there is no such estimate: positions are exact block ends, so runs are
// deterministic.
//
// Clip lifetime: voices hold their clips with shared ownership on the frame thread. When a voice
// lets go of a clip, the clip is kept until the mixer reports it has applied that change and no
// fading tail still reads it; only then is it released, always on the frame thread (the audio
// thread never frees memory).
//
// Voices must be destroyed before the mixer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioClock.h"
#include "platform/AudioCommandQueue.h"
#include "platform/AudioMixerSnapshot.h"
#include "platform/AudioVoice.h"
#include "platform/MixerVoice.h"
#include "platform/TimeStretch.h"
#include "platform/TripleBuffer.h"

namespace Mellop::Platform {

class AudioMixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kMaxVoices = AudioMixerSnapshot::kMaxVoices;
    // Fading tails of cut voices alive at once; a cut beyond this is not faded.
    static constexpr int kMaxTails = 64;
    // Length of volume and pitch ramps and of the fades at cuts: 5 ms, short enough not to be
    // heard as a fade, long enough that a full-scale step moves by under 1 % per sample.
    static constexpr double kRampSeconds = 0.005;
    static constexpr float kMaxPitch = 8.0f;

    explicit AudioMixer(int sampleRate = kDefaultSampleRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    int rampFrames() const { return rampFrames_; }
    const AudioClock& clock() const { return clock_; }

    // Frame thread. A new voice: no clip, volume 1, pitch 1, no loop, stopped.
    std::unique_ptr<AudioVoice> CreateVoice();
    // Hands over the changes made since the last Commit (the frame loop calls this once per frame).
    void Commit();
    // How many voices exist.
    int voiceCount() const { return liveVoices_; }

    // Audio thread: mixes `frames` stereo frames into `out` (interleaved, overwritten), in [-1, 1].
    // When nobody listens, `out` is silence and the voices only move on.
    void Mix(float* out, int frames);

    // Whether anybody hears the output (true unless set). When not (the simulator), Mix moves every
    // voice through the block exactly as rendering would, sample-exact positions, loops, ends and
    // ramps, without computing its samples: the game runs the same, only the sound is not made.
    void SetListening(bool listening);
    bool listening() const { return listening_.load(std::memory_order_acquire); }
    // Pulled output only (false unless set): before mixing a block, Mix waits until every clip a
    // voice plays in it is decoded in full, so what is mixed never depends on how fast the loader's
    // thread runs. The wait takes no audio time: the clock moves only by the blocks mixed.
    void SetWaitForDecoding(bool wait) { waitForDecoding_ = wait; }
    // Whether stretches with nothing ramping and every neighbour decoded run through the tight
    // loop (true unless set). The output is bit-identical either way; false renders every sample
    // through the general path, for the benchmark's comparison and the tests. Before mixing only.
    void SetSteadyStretches(bool steady) { steadyStretches_ = steady; }

    // Frame thread. The stretch stage: the voices set to it (AudioVoice::SetStretched) are mixed
    // apart and raised in pitch by `factor` before they join the rest, with the length kept; a
    // voice played at rate r and stretched by 1 / r sounds at its pitch, r times as fast. 1 (the
    // default) takes the stage out: those voices mix as every other does, sample for sample.
    // Takes effect with the frame's other changes. The stage is heard only: nobody listening, it
    // does nothing.
    void SetStretch(double factor);
    // Seconds by which the stage, as last set, delays what goes through it (0 while it is off).
    double stretchLatency() const { return stretchLatency_; }

    // Set by the output that drives Mix: true while another thread mixes in real time. When
    // false, the frame thread may apply commands itself (nothing else is mixing).
    void SetRealtime(bool realtime);
    bool realtime() const { return realtime_.load(std::memory_order_acquire); }

private:
    friend class AudioVoice;

    std::uint64_t Send(const AudioCommand& command);
    const AudioMixerSnapshot& Snapshot() const;
    // One voice's state as of the last block: the published one, or, while voices are moved on
    // demand, the voice moved to the clock there and then.
    const AudioVoiceSnapshot& VoiceSnapshot(int slot) const;
    // Output samples since the snapshot was published (0 unless mixing in real time).
    double SamplesSinceSnapshot(const AudioMixerSnapshot& snapshot) const;
    void Retire(std::shared_ptr<const AudioClip> clip, std::uint64_t sequence);
    void ReleaseSlot(int slot, std::uint64_t sequence);
    void Collect();
    void CatchUp();

    void ApplyCommands();
    void Apply(const AudioCommand& command, std::uint64_t sequence);
    void SpawnTail(const MixerVoice& voice, std::uint64_t sequence);
    void Publish(int blockFrames);

    int sampleRate_;
    int rampFrames_;
    AudioClock clock_;
    AudioCommandQueue commands_;
    std::atomic<bool> realtime_{false};
    std::atomic<bool> listening_{true};
    bool waitForDecoding_ = false;
    // Pulled output nobody hears: the voices are not moved block by block but only when a
    // command changes one or the frame thread asks about one (set by each Mix).
    std::atomic<bool> movedOnDemand_{false};
    bool steadyStretches_ = true;

    // Audio thread state.
    std::unique_ptr<MixerVoice[]> voices_;
    std::unique_ptr<bool[]> acquired_;
    std::unique_ptr<MixerVoice[]> tails_;
    int tailCount_ = 0;
    std::unique_ptr<TripleBuffer<AudioMixerSnapshot>> snapshots_;
    std::unique_ptr<AudioVoiceSnapshot[]> onDemand_;  // what VoiceSnapshot describes on demand
    // The stretch stage (audio thread): the voices it takes, the block they mix into, the stage.
    std::unique_ptr<bool[]> stretched_;
    std::vector<float> stretchBus_;
    TimeStretch stretch_;

    // Frame thread state.
    struct RetiredClip {
        std::shared_ptr<const AudioClip> clip;
        std::uint64_t sequence;
    };
    struct ReleasedSlot {
        int slot;
        std::uint64_t sequence;
    };
    double stretchLatency_ = 0.0;
    std::vector<int> freeSlots_;
    std::vector<ReleasedSlot> releasedSlots_;
    std::vector<RetiredClip> retiredClips_;
    std::vector<std::uint32_t> generations_;
    int liveVoices_ = 0;
};

}  // namespace Mellop::Platform
