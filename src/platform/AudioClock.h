#pragma once
// The audio clock: output samples mixed since the output opened.
//
// It is the time base that voices are scheduled on (AudioVoice::PlayScheduled takes a sample of
// this clock). The audio thread advances it after every mixed block; the frame thread reads it
// with one atomic load, never waiting. It moves in whole blocks: a voice scheduled for sample S
// starts on exactly that output sample, wherever S falls inside a block.
#include <atomic>
#include <cstdint>

namespace Mellop::Platform {

class AudioClock {
public:
    explicit AudioClock(int sampleRate) : sampleRate_(sampleRate) {}

    // Output samples mixed so far.
    std::int64_t samples() const { return samples_.load(std::memory_order_acquire); }
    // The same in seconds.
    double time() const { return static_cast<double>(samples()) / sampleRate_; }
    int sampleRate() const { return sampleRate_; }
    // The clock sample `seconds` from now (rounded to the nearest sample).
    std::int64_t SampleAfter(double seconds) const;

    // Audio thread: a block of `frames` has been mixed.
    void Advance(int frames) { samples_.fetch_add(frames, std::memory_order_acq_rel); }

private:
    int sampleRate_;
    std::atomic<std::int64_t> samples_{0};
};

}  // namespace Mellop::Platform
