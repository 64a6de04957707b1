#pragma once
// Loads sound clips from files (OGG Vorbis, WAV and the other formats libsndfile reads).
//
// Load opens the file and reads its header on the calling thread, so the returned clip knows its
// length, channels and sample rate at once; the samples are decoded on the loader's own thread,
// one clip after another in the order asked, so that taking a new song costs the frame loop no
// more than opening its files. The mixer plays a clip while it is still being decoded (what is not
// decoded yet is silence); a song's clips are normally loaded long before they are played.
//
// A file that cannot be opened is bad content: one error line names it and Load returns nullptr;
// the game goes on without that sound. A clip whose decoding fails half way keeps what it has.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/AudioClip.h"

namespace Mellop::Platform {

class AudioClipLoader {
public:
    // Clips are stored at `storageRate`, the mixer's output rate.
    explicit AudioClipLoader(int storageRate);
    // Stops the loader's thread; clips still waiting are left failed (silent).
    ~AudioClipLoader();
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;

    // Header now, samples in the background; nullptr (and one logged error) when unreadable.
    std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // Header and samples on the calling thread (tools, tests).
    std::shared_ptr<AudioClip> LoadNow(const std::filesystem::path& file);
    // Blocks until every clip asked for so far is decoded (tools, tests).
    void WaitIdle();

    int storageRate() const { return storageRate_; }

    // Makes the loader's thread rest this long after each chunk it decodes (0 unless set): tests
    // slow decoding down on purpose to show that a game does not depend on how fast it runs.
    void SetChunkPause(std::chrono::microseconds pause) { chunkPause_.store(pause.count()); }

private:
    struct Job;

    std::unique_ptr<Job> Open(const std::filesystem::path& file);
    void Decode(Job& job);
    void Run();

    int storageRate_;
    std::atomic<std::int64_t> chunkPause_{0};  // microseconds
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Mellop::Platform
