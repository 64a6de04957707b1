/*
 * Turns decoded float chunks into a clip's 16-bit samples. Write drops surplus channels, resamples
 * if the constructor made a resampler, and passes the result to Store, which appends at written_
 * and publishes the new frame count. Finish comes last: it flushes the resampler on success,
 * silences the rest and sets the final state. Convert does the channel and sample conversion
 * alone, without touching a clip.
 */
#include "platform/AudioClipWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"

namespace Mellop::Platform {

namespace {

// 16-bit storage, full scale at +-32767 so that the scale is the same both ways.
constexpr float kSampleScale = 32767.0f;

// Out-of-range input saturates: 1.5 becomes 32767 and -1.5 becomes -32767, where an unclamped
// value would not fit 16 bits.
std::int16_t ToInt16(float value) {
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(clamped * kSampleScale));
}

}  // namespace

// `channels` must not exceed `sourceChannels`, or the reads run into the next frame. Twelve floats
// of six channels make two stereo frames, the second from inputs 6 and 7; an incomplete last frame
// is dropped.
void AudioClipWriter::Convert(std::span<const float> interleaved, int sourceChannels, int channels,
                              std::int16_t* out) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(sourceChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = ToInt16(
                interleaved[f * static_cast<std::size_t>(sourceChannels) + static_cast<std::size_t>(c)]);
        }
    }
}

AudioClipWriter::AudioClipWriter(AudioClip& clip, int sourceChannels)
    : clip_(clip), sourceChannels_(sourceChannels) {
    if (clip.frequency() != clip.storageRate()) {
        resampler_ = std::make_unique<AudioResampler>(clip.frequency(), clip.storageRate(), clip.channels());
    }
}

void AudioClipWriter::Write(std::span<const float> interleaved) {
    std::span<const float> frames = interleaved;
    const int channels = clip_.channels();
    // Folding comes before resampling because the resampler was built for the clip's channel
    // count.
    if (sourceChannels_ != channels) {
        // Keep the first `channels` channels of each source frame.
        const std::size_t count = interleaved.size() / static_cast<std::size_t>(sourceChannels_);
        folded_.resize(count * static_cast<std::size_t>(channels));
        for (std::size_t f = 0; f < count; ++f) {
            for (int c = 0; c < channels; ++c) {
                folded_[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    interleaved[f * static_cast<std::size_t>(sourceChannels_) + static_cast<std::size_t>(c)];
            }
        }
        frames = folded_;
    }
    if (resampler_) {
        resampled_.clear();
        resampler_->Push(frames, resampled_);
        Store(resampled_);
    } else {
        Store(frames);
    }
}

void AudioClipWriter::Store(std::span<const float> interleaved) {
    const int channels = clip_.channels();
    const std::int64_t room = clip_.storedFrames() - written_;
    // Frames beyond the clip's storage are dropped: with 1000 stored frames and 900 written, a
    // chunk of 150 keeps 100.
    const std::int64_t frames =
        std::min<std::int64_t>(room, static_cast<std::int64_t>(interleaved.size()) / channels);
    if (frames <= 0) {
        return;
    }
    std::int16_t* out = clip_.data_.get() + written_ * channels;
    const auto count = static_cast<std::size_t>(frames * channels);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = ToInt16(interleaved[i]);
    }
    written_ += frames;
    // Stored after the samples, so a reader that acquires this count also sees the frames it
    // covers.
    clip_.decodedFrames_.store(written_, std::memory_order_release);
}

void AudioClipWriter::Finish(bool ok) {
    if (resampler_ && ok) {
        resampled_.clear();
        resampler_->Finish(resampled_);
        Store(resampled_);
    }
    const int channels = clip_.channels();
    // With 900 of 1000 stereo frames written, this clears values 1800 to 1999, so the full count
    // published next covers no unset samples.
    std::fill(clip_.data_.get() + written_ * channels, clip_.data_.get() + clip_.storedFrames() * channels,
              std::int16_t{0});
    clip_.decodedFrames_.store(clip_.storedFrames(), std::memory_order_release);
    // Set last, so a thread that acquires the final state finds the samples and the count
    // complete.
    clip_.loadState_.store(ok ? AudioClip::kLoaded : AudioClip::kFailed, std::memory_order_release);
    clip_.loadState_.notify_all();
}

}  // namespace Mellop::Platform
