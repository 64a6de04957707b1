#pragma once
// A sound clip held in memory for the mixer: a song's base loop, a stem, an effect.
//
// Units: a clip's own samples (frames at its own sample rate, `frequency()`) are what the game
// sees: its length, and the play positions of voices. Inside, the clip is stored once at the
// mixer's output rate (`storageRate()`), converted at load when the two differ, as 16-bit
// integers, mono when the source is mono (stereo otherwise), so that a song's clips stay small.
//
// A clip loaded from a file learns its length and rate from the file's header, before it is
// decoded: the loader's thread opens the headers of the clips asked for ahead of any decoding, and
// whoever needs the header first (a voice given the clip, the game asking its length) opens it
// there and then if the loader has not yet, once (see OpenHeader). Decoding then fills it from the
// start on the loader's thread. The mixer plays only what is
// decoded so far (`decodedFrames()`, published with release order), silence beyond it. Once
// published, a stored frame never changes, so the audio thread reads it without a lock.
//
// Two other ways to hold the samples (Storage): a clip streamed from its file keeps only the few
// seconds around where its voices read it (AudioClipStream), and a clip nobody will hear (the
// simulator's, a scripted run's) has its header only and no samples at all: it counts as loaded at
// once and plays silence.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/AudioClipStream.h"

namespace Mellop::Platform {

class AudioClipWriter;

class AudioClip {
public:
    // How the samples are held once the header is known.
    enum class Storage {
        Whole,     // decoded whole into memory
        Streamed,  // decoded as it plays, around where it is read (whole when its rate is not the mixer's)
        None,      // no samples: nobody hears the clip
    };

    // A clip made from samples already in memory (generated sounds, tests): interleaved floats in
    // [-1, 1] with `channels` channels (1 or 2) at `frequency` samples per second. It is complete
    // on return.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels, int frequency, int storageRate);

    const std::string& name() const { return name_; }
    // Everything below but the name and the load state needs the header: it is opened here on
    // first use, unless already known (a clip made in memory knows it from the start).
    int channels() const { return Header().channels_; }
    // The clip's own sample rate, samples per second.
    int frequency() const { return Header().frequency_; }
    // Length in the clip's own samples.
    std::int64_t samples() const { return Header().samples_; }
    // Length in seconds.
    double length() const { return static_cast<double>(samples()) / frequency(); }
    // Makes the header known, opening it on this thread when nobody has yet (and waiting while
    // another thread opens it). Never on the audio thread: a voice opens its clip's header on the
    // frame thread when given the clip.
    void OpenHeader() const { Header(); }

    // Decoding has ended (successfully or not).
    bool isLoaded() const { return loadState_.load(std::memory_order_acquire) != kLoading; }
    // Decoding stopped on an error; what was decoded before it plays, the rest is silence.
    bool failed() const { return loadState_.load(std::memory_order_acquire) == kFailed; }
    // Blocks until decoding has ended (tools and tests; the game polls isLoaded).
    void WaitUntilLoaded() const;
    // Asks for the samples of a clip loaded to be decoded when asked (AudioClipLoader::Decoding):
    // its decoding starts on the loader's thread. Nothing for any other clip, nor a second time. A
    // voice asks when it is told to play; the game asks sooner when it knows the clip plays soon.
    // Frame thread.
    void RequestDecode() const;

    // Storage, for the mixer.
    int storageRate() const { return storageRate_; }
    std::int64_t storedFrames() const { return Header().storedFrames_; }
    std::int64_t decodedFrames() const { return decodedFrames_.load(std::memory_order_acquire); }
    const std::int16_t* data() const { return Header().stream_ ? stream_->data() : data_.get(); }
    // The stream of a streamed clip (nullptr for any other): the mixer reads only its ready blocks.
    const AudioClipStream* stream() const { return Header().stream_.get(); }
    AudioClipStream* stream() { return Header().stream_.get(); }
    Storage storage() const { return Header().storage_; }
    // Memory the samples take now: the whole clip when decoded whole, the ready blocks of a stream.
    std::size_t memoryBytes() const;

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
    // What opens a header: the source's channels (the clip keeps the first two), rate and length;
    // nullopt when the source cannot be read (the clip is then empty and failed).
    struct SourceHeader {
        int channels;
        int frequency;
        std::int64_t samples;
    };
    using HeaderOpener = std::function<std::optional<SourceHeader>()>;
    // What RequestDecode runs, once (the loader's queueing of the clip); empty: decoded regardless.
    using DecodeRequest = std::function<void()>;
    // A clip whose header `open` reads when first needed (the loader).
    AudioClip(PrivateTag, std::string name, int storageRate, HeaderOpener open, DecodeRequest request,
              Storage storage, std::function<void()> wakeStream);
    static std::shared_ptr<AudioClip> CreatePending(std::string name, int storageRate, HeaderOpener open,
                                                    DecodeRequest request = nullptr,
                                                    Storage storage = Storage::Whole,
                                                    std::function<void()> wakeStream = nullptr);
    // A stream ended on an error: it plays silence from now on, and the clip counts as failed.
    void FailStream();

private:
    friend class AudioClipWriter;

    static constexpr int kLoading = 0;
    static constexpr int kLoaded = 1;
    static constexpr int kFailed = 2;

    const AudioClip& Header() const {
        if (!headerKnown_.load(std::memory_order_acquire)) {
            OpenHeaderOnce();
        }
        return *this;
    }
    void OpenHeaderOnce() const;
    // Sets the header and allocates the storage; false, and nothing changed, when the storage for
    // that length cannot be had.
    bool SetHeader(int channels, int frequency, std::int64_t samples);

    std::string name_;
    int storageRate_;
    // The header: written once, before headerKnown_ is set (or in the constructor).
    int channels_ = 1;
    int frequency_ = 1;
    std::int64_t samples_ = 0;
    std::int64_t storedFrames_ = 0;
    Storage storage_ = Storage::Whole;
    std::unique_ptr<std::int16_t[]> data_;
    std::unique_ptr<AudioClipStream> stream_;
    std::function<void()> wakeStream_;  // handed to the stream: what wakes its decoder
    mutable HeaderOpener openHeader_;
    mutable std::once_flag headerOnce_;
    mutable std::atomic<bool> headerKnown_{false};
    mutable DecodeRequest requestDecode_;
    mutable std::once_flag decodeOnce_;
    std::atomic<std::int64_t> decodedFrames_{0};
    std::atomic<int> loadState_{kLoading};
};

// How voices and the game hold clips: shared, read-only.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Mellop::Platform
