#pragma once
// Fills an AudioClip's storage from decoded samples, in order, chunk by chunk.
//
// Takes frames at the clip's own rate with the source's channel count, keeps the first two
// channels (a mono source stays mono), converts the rate to the clip's storage rate when they
// differ, and stores 16-bit integers. After each chunk the new frames are published to the mixer.
// Finish zero-fills whatever the source did not deliver (a file shorter than its header said)
// and marks the clip loaded or failed. Used on the loader's thread and by AudioClip::FromSamples.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/AudioResampler.h"

namespace Mellop::Platform {

class AudioClip;

class AudioClipWriter {
public:
    AudioClipWriter(AudioClip& clip, int sourceChannels);

    // Interleaved frames with the source's channel count, at the clip's own rate.
    void Write(std::span<const float> interleaved);
    // Ends the clip: `ok` false marks it failed (what was written still plays).
    void Finish(bool ok);

    // Stores interleaved frames of `sourceChannels` as 16-bit frames of `channels` (the first ones
    // kept) at `out`, as the writer stores them: a streamed clip's blocks are the same samples.
    static void Convert(std::span<const float> interleaved, int sourceChannels, int channels,
                        std::int16_t* out);

private:
    void Store(std::span<const float> interleaved);

    AudioClip& clip_;
    int sourceChannels_;
    std::unique_ptr<AudioResampler> resampler_;  // only when the rates differ
    std::vector<float> folded_;
    std::vector<float> resampled_;
    std::int64_t written_ = 0;  // stored frames filled
};

}  // namespace Mellop::Platform
