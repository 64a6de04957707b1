#pragma once
// Loads sound clips from files (OGG Vorbis, WAV and the other formats libsndfile reads).
//
// Load returns at once without reading the file: the loader's own thread opens the headers of the
// clips asked for (a Vorbis header costs about a millisecond) before it decodes any samples, and
// whoever needs a header sooner opens it on the spot (AudioClip::OpenHeader), so that building a
// scene that names every sound of the game costs the frame loop nothing for sounds not yet
// played. The samples are decoded on the loader's thread, a chunk of each clip waiting in turn, so
// that every clip asked for has its start decoded soon; a header asked for meanwhile is opened
// between two chunks. The mixer plays a clip while it is still being decoded (what is not decoded
// yet is silence); decoding runs far ahead of playing, so that a clip asked for a moment before it
// plays is heard from its first sample.
//
// A clip loaded to be decoded when asked (Decoding::WhenAsked) takes no memory for its samples
// until AudioClip::RequestDecode (a voice told to play it asks, too): a song's clips wait so until
// a game is about to start.
//
// A missing file is bad content: one error line names it and Load returns nullptr; the game goes
// on without that sound. A file that is there but cannot be read as sound, or whose length cannot
// be known (a Vorbis stream cut short), is found out when its header is opened: one error line,
// and the clip stays empty and failed (it plays nothing). A clip whose decoding fails half way, or
// that ends before its length, is logged once and ends failed, keeping what it has (silence after).
//
// A clip loaded to be streamed (Decoding::Streamed, for a song's long loops) is decoded on the
// loader's thread as it plays, a few seconds ahead of its voices (AudioStreamDecoder), from its
// decode request on; while any clip streams, the thread looks at its readers every few
// milliseconds. A stream whose file turns out broken is logged once and plays silence.
//
// A loader for output nobody hears (Samples::None: the simulator, scripted runs) decodes nothing:
// every clip has its header only, which is all that the clock and the voices need.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioStreamDecoder.h"

namespace Mellop::Platform {

class AudioClipLoader {
public:
    enum class Samples {
        Decoded,  // the samples are decoded (whole or streamed)
        None,     // nobody hears the clips: headers only
    };

    // Clips are stored at `storageRate`, the mixer's output rate.
    explicit AudioClipLoader(int storageRate, Samples samples = Samples::Decoded);
    // Stops the loader's thread; clips still waiting are left failed (silent).
    ~AudioClipLoader();
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;

    enum class Decoding {
        AtOnce,     // the samples follow the header in the background
        WhenAsked,  // the header in the background, the samples once asked for
        Streamed,   // the header in the background, the samples as they play once asked for
    };

    // Header and samples in the background; nullptr (and one logged error) when missing.
    std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, Decoding decoding = Decoding::AtOnce);
    // Header and samples on the calling thread (tools, tests).
    std::shared_ptr<AudioClip> LoadNow(const std::filesystem::path& file);
    // Blocks until every clip asked for so far is decoded (tools, tests).
    void WaitIdle();

    int storageRate() const { return storageRate_; }
    Samples samples() const { return samples_; }

    // Makes the loader's thread rest this long after each chunk it decodes (0 unless set): tests
    // slow decoding down on purpose to show that a game does not depend on how fast it runs.
    void SetChunkPause(std::chrono::microseconds pause) { chunkPause_.store(pause.count()); }

private:
    struct Job;

    std::shared_ptr<Job> MakeJob(const std::filesystem::path& file);
    void Queue(std::shared_ptr<Job> job);
    // Opens the header and makes the writer; false when there is nothing to decode.
    bool Begin(Job& job);
    // Decodes one chunk; false once the clip is finished (or dropped).
    bool DecodeChunk(Job& job);
    void Decode(Job& job);
    // Opens the header of every clip waiting (between two chunks of a decode, too).
    void OpenWaitingHeaders();
    // A streamed clip's decoding begins (its decode request, on the loader's thread).
    void StartStream(const std::shared_ptr<Job>& job);
    // Plans every stream and decodes one block for the neediest when it has less than `within`
    // frames left ahead of a reader; that lead, or nullopt when nothing was decoded.
    std::optional<std::int64_t> ServeStreams(std::int64_t within);
    // Wakes the thread for a reader that waits for a stream.
    void WakeForStream();
    void Run();

    int storageRate_;
    Samples samples_;
    std::atomic<std::int64_t> chunkPause_{0};  // microseconds
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> jobs_;
    // Clips decoded when asked whose headers are still to open.
    std::vector<std::weak_ptr<Job>> headersToOpen_;
    // Streamed clips asked for and not started yet, and those streaming (the loader's thread only).
    std::vector<std::shared_ptr<Job>> streamsToStart_;
    std::vector<std::unique_ptr<AudioStreamDecoder>> streams_;
    bool streamWake_ = false;
    // What a clip's decode request reaches: gone with the loader, when a request fails the clip.
    std::shared_ptr<AudioClipLoader*> self_ = std::make_shared<AudioClipLoader*>(this);
    std::atomic<bool> headersWaiting_{false};
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Mellop::Platform
