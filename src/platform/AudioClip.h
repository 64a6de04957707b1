#pragma once
// A sound clip held in memory for the mixer: a song's base loop, a stem, an effect.
//
// Units: a clip's own samples (frames at its own sample rate, `frequency()`) are what the game
// sees: its length, and the play positions of voices. Inside, the clip is stored once at the
// mixer's output rate (`storageRate()`), converted at load when the two differ, as 16-bit
// integers, mono when the source is mono (stereo otherwise), so that a song's clips stay small.
//
// A clip loaded from a file knows its length and rate from the file header at once, before it is
// decoded; decoding fills it from the start on the loader's thread. The mixer plays only what is
// decoded so far (`decodedFrames()`, published with release order), silence beyond it. Once
// published, a stored frame never changes, so the audio thread reads it without a lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Mellop::Platform {

class AudioClipWriter;

class AudioClip {
public:
    // A clip made from samples already in memory (generated sounds, tests): interleaved floats in
    // [-1, 1] with `channels` channels (1 or 2) at `frequency` samples per second. It is complete
    // on return.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels, int frequency, int storageRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // The clip's own sample rate, samples per second.
    int frequency() const { return frequency_; }
    // Length in the clip's own samples.
    std::int64_t samples() const { return samples_; }
    // Length in seconds.
    double length() const { return static_cast<double>(samples_) / frequency_; }

    // Decoding has ended (successfully or not).
    bool isLoaded() const { return loadState_.load(std::memory_order_acquire) != kLoading; }
    // Decoding stopped on an error; what was decoded before it plays, the rest is silence.
    bool failed() const { return loadState_.load(std::memory_order_acquire) == kFailed; }
    // Blocks until decoding has ended (tools and tests; the game polls isLoaded).
    void WaitUntilLoaded() const;

    // Storage, for the mixer.
    int storageRate() const { return storageRate_; }
    std::int64_t storedFrames() const { return storedFrames_; }
    std::int64_t decodedFrames() const { return decodedFrames_.load(std::memory_order_acquire); }
    const std::int16_t* data() const { return data_.get(); }
    std::size_t memoryBytes() const {
        return static_cast<std::size_t>(storedFrames_) * static_cast<std::size_t>(channels_) *
               sizeof(std::int16_t);
    }

    // Conversions between the clip's own samples and stored frames in 32.32 fixed point, the
    // mixer's position format. Exact when the clip is stored at its own rate.
    std::int64_t ToStoredFixed(double clipSamples) const;
    double ToClipSamples(std::int64_t storedFixed) const;

    // Stored frames for a clip of `samples` at `frequency` kept at `storageRate` (rounded up).
    static std::int64_t StoredFramesFor(std::int64_t samples, int frequency, int storageRate);

    // Fixed-point scale of stored positions: 32 fraction bits.
    static constexpr double kFixedOne = 4294967296.0;

private:
    struct PrivateTag {};

public:
    // Allocates the storage (not yet filled). Use FromSamples or the loader.
    AudioClip(PrivateTag, std::string name, int channels, int frequency, std::int64_t samples,
              int storageRate);
    static std::shared_ptr<AudioClip> CreateEmpty(std::string name, int channels, int frequency,
                                                  std::int64_t samples, int storageRate);

private:
    friend class AudioClipWriter;

    static constexpr int kLoading = 0;
    static constexpr int kLoaded = 1;
    static constexpr int kFailed = 2;

    std::string name_;
    int channels_;
    int frequency_;
    std::int64_t samples_;
    int storageRate_;
    std::int64_t storedFrames_;
    std::unique_ptr<std::int16_t[]> data_;
    std::atomic<std::int64_t> decodedFrames_{0};
    std::atomic<int> loadState_{kLoading};
};

// How voices and the game hold clips: shared, read-only.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Mellop::Platform
