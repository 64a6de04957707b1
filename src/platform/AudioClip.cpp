/*
 * Builds audio clips of 16-bit samples held at a storage rate, and converts positions between the
 * clip's own rate and that rate. A clip is made either with its format known, so storage is
 * allocated at once, or pending, with callbacks that read the header and start the decode later,
 * each run at most once to completion. Both routes pass through SetHeader, which bounds the sizes,
 * settles the storage mode and allocates. The load state is an atomic that WaitUntilLoaded sleeps
 * on, so code here that changes it also notifies.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/AudioClipWriter.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Mellop::Platform {

AudioClip::AudioClip(PrivateTag, std::string name, int channels, int frequency, std::int64_t samples,
                     int storageRate)
    : name_(std::move(name)), storageRate_(storageRate) {
    // SetHeader also returns false when the allocation fails, so running out of memory surfaces
    // here as the same error on `samples` as a length that overflows.
    if (!SetHeader(channels, frequency, samples)) {
        throw ArgumentOutOfRangeError("samples", samples);
    }
    headerKnown_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(PrivateTag, std::string name, int storageRate, HeaderOpener open, DecodeRequest request,
                     Storage storage, std::function<void()> wakeStream)
    : name_(std::move(name)),
      storageRate_(storageRate),
      storage_(storage),
      wakeStream_(std::move(wakeStream)),
      openHeader_(std::move(open)),
      requestDecode_(std::move(request)) {}

// Checks, then allocates, and only then sets the counts, so a false return leaves channels, rate
// and lengths as they were. The storage mode may already have changed by then, which is why the
// fallback in OpenHeaderOnce sets it again.
bool AudioClip::SetHeader(int channels, int frequency, std::int64_t samples) {
    // A length from a broken header can be any number: past these bounds the sizes below would
    // overflow, and no memory holds such a clip anyway.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // Keeps samples * storageRate + frequency - 1, the numerator in StoredFramesFor, within 64
    // bits; equal rates skip that multiplication and need no check.
    if (frequency != storageRate_ && samples > (kLargest - frequency) / storageRate_) {
        return false;
    }
    const std::int64_t storedFrames = StoredFramesFor(samples, frequency, storageRate_);
    // The 1 held back is for the extra element in the allocation below.
    if (storedFrames > (kLargest - 1) / channels) {
        return false;
    }
    // A stream needs the clip at the mixer's rate: the rate conversion runs from the clip's start.
    if (storage_ == Storage::Streamed && frequency != storageRate_) {
        // Must come before the allocation, so that the whole buffer is made instead of a stream;
        // OpenHeaderOnce then sees the changed mode and does not report the clip as loaded yet.
        storage_ = Storage::Whole;
    }
    try {
        if (storage_ == Storage::Streamed) {
            stream_ = std::make_unique<AudioClipStream>(storedFrames, channels, wakeStream_);
        } else if (storage_ == Storage::Whole) {
            // Not zeroed: the mixer reads only frames below decodedFrames_, and the writer fills
            // the storage in order, zero-filling what a short decode leaves.
            data_ = std::make_unique_for_overwrite<std::int16_t[]>(
                static_cast<std::size_t>(storedFrames * channels + 1));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    channels_ = channels;
    frequency_ = frequency;
    samples_ = samples;
    storedFrames_ = storedFrames;
    return true;
}

void AudioClip::OpenHeaderOnce() const {
    std::call_once(headerOnce_, [this] {
        auto* self = const_cast<AudioClip*>(this);  // the header is written once, before it is seen
        const std::optional<SourceHeader> header = openHeader_ ? openHeader_() : std::nullopt;
        // Dropped after its single use, which frees whatever the callback had captured.
        openHeader_ = nullptr;
        bool held = false;
        if (header && header->channels >= 1 && header->frequency > 0 && header->samples >= 0) {
            // More than two channels are held as two: a six-channel source gets stereo storage.
            held = self->SetHeader(std::min(header->channels, 2), header->frequency, header->samples);
            if (!held) {
                Log::Error("Audio clip is too long to hold: " + name_ + " (" +
                           std::to_string(header->samples) + " samples)");
            }
        }
        if (!held) {
            // Unreadable: an empty clip that plays nothing (the opener, or the line above, has said why).
            self->storage_ = Storage::Whole;
            // Zero samples at the storage rate skip the conversion, so this asks for just one
            // element of storage.
            self->SetHeader(1, storageRate_, 0);
            self->loadState_.store(kFailed, std::memory_order_release);
            self->loadState_.notify_all();
        } else if (storage_ != Storage::Whole) {
            // Nothing to wait for: a stream's samples come as it plays, a clip without any has none.
            self->loadState_.store(kLoaded, std::memory_order_release);
            self->loadState_.notify_all();
        }
        // Set last, with release order, so a thread that reads the flag with acquire order also
        // sees the fields and load state written above.
        headerKnown_.store(true, std::memory_order_release);
    });
}

// Opens nothing yet. Only the storage rate is checked here, as a later divisor; a bad header found
// afterwards gives an empty, failed clip rather than an exception.
std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int storageRate, HeaderOpener open,
                                                    DecodeRequest request, Storage storage,
                                                    std::function<void()> wakeStream) {
    if (storageRate <= 0) {
        throw ArgumentOutOfRangeError("storageRate", storageRate);
    }
    return std::make_shared<AudioClip>(PrivateTag{}, std::move(name), storageRate, std::move(open),
                                       std::move(request), storage, std::move(wakeStream));
}

// Silences the stream first, then marks the clip failed and wakes its waiters.
void AudioClip::FailStream() {
    if (stream_) {
        stream_->Silence();
    }
    loadState_.store(kFailed, std::memory_order_release);
    loadState_.notify_all();
}

// For a whole clip this counts sample data only: 48000 stored stereo frames give 48000 * 2 * 2 =
// 192000 bytes, without the extra element SetHeader allocates.
std::size_t AudioClip::memoryBytes() const {
    if (const AudioClipStream* streamed = stream()) {
        return streamed->residentBytes();
    }
    if (storage_ == Storage::None) {
        return 0;
    }
    return static_cast<std::size_t>(storedFrames()) * static_cast<std::size_t>(channels()) *
           sizeof(std::int16_t);
}

// Later calls do nothing, and concurrent ones block until the first returns. The request runs
// inside call_once, so it must not call RequestDecode on the same clip, which would deadlock.
void AudioClip::RequestDecode() const {
    std::call_once(decodeOnce_, [this] {
        DecodeRequest request = std::move(requestDecode_);
        requestDecode_ = nullptr;
        if (request) {
            request();
        }
    });
}

// Zero samples are accepted. The rates must be positive because the length conversion divides by
// them.
std::shared_ptr<AudioClip> AudioClip::CreateEmpty(std::string name, int channels, int frequency,
                                                  std::int64_t samples, int storageRate) {
    if (channels < 1 || channels > 2) {
        throw ArgumentOutOfRangeError("channels", channels);
    }
    if (frequency <= 0) {
        throw ArgumentOutOfRangeError("frequency", frequency);
    }
    if (storageRate <= 0) {
        throw ArgumentOutOfRangeError("storageRate", storageRate);
    }
    if (samples < 0) {
        throw ArgumentOutOfRangeError("samples", samples);
    }
    return std::make_shared<AudioClip>(PrivateTag{}, std::move(name), channels, frequency, samples,
                                       storageRate);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels, int frequency, int storageRate) {
    if (channels < 1 || channels > 2) {
        throw ArgumentOutOfRangeError("channels", channels);
    }
    // An incomplete last frame is dropped: 7 values in stereo give 3 frames, and only the first 6
    // values are written.
    const auto samples = static_cast<std::int64_t>(interleaved.size()) / channels;
    auto clip = CreateEmpty(std::move(name), channels, frequency, samples, storageRate);
    AudioClipWriter writer(*clip, channels);
    writer.Write(interleaved.first(static_cast<std::size_t>(samples * channels)));
    writer.Finish(true);
    return clip;
}

void AudioClip::WaitUntilLoaded() const {
    Header();  // a clip without samples to decode is loaded once its header is
    int state = loadState_.load(std::memory_order_acquire);
    while (state == kLoading) {
        // Returns at once if the state has already moved on from the value read, so a change
        // between the load and the wait is not missed.
        loadState_.wait(state, std::memory_order_acquire);
        state = loadState_.load(std::memory_order_acquire);
    }
}

// Rounds up so that a partial last frame still has room: 3 samples at 44100 stored at 48000 are
// 3.27 frames, and 188099 / 44100 gives 4. The caller must have ruled out overflow, as SetHeader
// does.
std::int64_t AudioClip::StoredFramesFor(std::int64_t samples, int frequency, int storageRate) {
    if (frequency == storageRate) {
        return samples;
    }
    return (samples * storageRate + frequency - 1) / frequency;
}

// Scales before rounding, so the fraction of a frame survives in the fixed-point result: sample
// 10.5 of a 24000 Hz clip stored at 48000 becomes 21 * kFixedOne.
std::int64_t AudioClip::ToStoredFixed(double clipSamples) const {
    Header();
    if (frequency_ == storageRate_) {
        return static_cast<std::int64_t>(std::llround(clipSamples * kFixedOne));
    }
    return static_cast<std::int64_t>(
        std::llround(clipSamples * static_cast<double>(storageRate_) / frequency_ * kFixedOne));
}

// The reverse of ToStoredFixed, up to its rounding: 21 * kFixedOne in that same clip gives 21 *
// 24000 / 48000 = 10.5. The division is in double, so the half is kept.
double AudioClip::ToClipSamples(std::int64_t storedFixed) const {
    Header();
    const double frames = static_cast<double>(storedFixed) / kFixedOne;
    if (frequency_ == storageRate_) {
        return frames;
    }
    return frames * frequency_ / storageRate_;
}

}  // namespace Mellop::Platform
