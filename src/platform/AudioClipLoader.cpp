#include "platform/AudioClipLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/AudioClipWriter.h"
#include "platform/Log.h"

namespace Mellop::Platform {

namespace {

// Frames decoded per read: small enough to publish progress often, large enough to be cheap.
constexpr sf_count_t kChunkFrames = 4096;

}  // namespace

// The open file of one clip. The clip's header opener holds it weakly: the header is opened by the
// loader's thread or by whoever needs it first, once, and only then does the loader decode.
struct AudioClipLoader::Job {
    std::weak_ptr<AudioClip> clip;
    SNDFILE* file = nullptr;
    int sourceChannels = 0;
    std::string path;

    std::optional<AudioClip::SourceHeader> OpenHeader() {
        SF_INFO info{};
        file = sf_open(path.c_str(), SFM_READ, &info);
        if (file == nullptr) {
            Log::Error("Audio clip could not be opened: " + path + " (" + sf_strerror(nullptr) + ")");
            return std::nullopt;
        }
        if (info.channels < 1 || info.samplerate <= 0 || info.frames < 0) {
            Log::Error("Audio clip has no usable samples: " + path);
            return std::nullopt;
        }
        if (info.channels > 2) {
            Log::Info("Audio clip " + path + " has " + std::to_string(info.channels) +
                      " channels; keeping the first two");
        }
        sourceChannels = info.channels;
        return AudioClip::SourceHeader{info.channels, info.samplerate, info.frames};
    }

    ~Job() {
        if (file != nullptr) {
            sf_close(file);
        }
    }
};

AudioClipLoader::AudioClipLoader(int storageRate) : storageRate_(storageRate), worker_([this] { Run(); }) {}

AudioClipLoader::~AudioClipLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    for (auto& job : jobs_) {
        if (auto clip = job->clip.lock()) {
            clip->OpenHeader();
            if (!clip->isLoaded()) {
                AudioClipWriter(*clip, job->sourceChannels).Finish(false);
            }
        }
    }
}

std::shared_ptr<AudioClipLoader::Job> AudioClipLoader::MakeJob(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("Audio clip could not be opened: " + file.string() + " (no such file)");
        return nullptr;
    }
    auto job = std::make_shared<Job>();
    job->path = file.string();
    return job;
}

void AudioClipLoader::Decode(Job& job) {
    std::shared_ptr<AudioClip> clip = job.clip.lock();
    if (!clip) {
        return;  // dropped before its turn
    }
    clip->OpenHeader();
    if (clip->isLoaded()) {
        return;  // unreadable: the header opener has said why
    }
    AudioClipWriter writer(*clip, job.sourceChannels);
    std::vector<float> buffer(static_cast<std::size_t>(kChunkFrames * job.sourceChannels));
    sf_count_t remaining = clip->samples();
    while (remaining > 0) {
        // Nobody but this job holds the clip any more: the song was dropped while it loaded.
        if (clip.use_count() == 1) {
            writer.Finish(false);
            return;
        }
        if (headersWaiting_.load(std::memory_order_acquire)) {
            OpenWaitingHeaders();
        }
        const sf_count_t read = sf_readf_float(job.file, buffer.data(), std::min(kChunkFrames, remaining));
        if (read <= 0) {
            if (sf_error(job.file) != SF_ERR_NO_ERROR) {
                Log::Error("Audio clip could not be decoded: " + job.path + " (" + sf_strerror(job.file) +
                           ")");
                writer.Finish(false);
                return;
            }
            break;  // shorter than its header said; the rest stays silent
        }
        writer.Write(
            std::span<const float>(buffer.data(), static_cast<std::size_t>(read * job.sourceChannels)));
        remaining -= read;
        if (const std::int64_t pause = chunkPause_.load(); pause > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(pause));
        }
    }
    writer.Finish(true);
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::filesystem::path& file) {
    auto job = MakeJob(file);
    if (!job) {
        return nullptr;
    }
    auto clip =
        AudioClip::CreatePending(file.filename().string(), storageRate_, [job] { return job->OpenHeader(); });
    job->clip = clip;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        headersWaiting_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
    return clip;
}

std::shared_ptr<AudioClip> AudioClipLoader::LoadNow(const std::filesystem::path& file) {
    auto job = MakeJob(file);
    if (!job) {
        return nullptr;
    }
    auto clip =
        AudioClip::CreatePending(file.filename().string(), storageRate_, [job] { return job->OpenHeader(); });
    job->clip = clip;
    clip->OpenHeader();
    if (clip->failed()) {
        return nullptr;
    }
    Decode(*job);
    return clip;
}

void AudioClipLoader::OpenWaitingHeaders() {
    std::vector<std::shared_ptr<AudioClip>> waiting;
    {
        std::lock_guard lock(mutex_);
        headersWaiting_.store(false, std::memory_order_release);
        for (const auto& job : jobs_) {
            if (auto clip = job->clip.lock()) {
                waiting.push_back(std::move(clip));
            }
        }
    }
    for (const auto& clip : waiting) {
        clip->OpenHeader();
    }
}

void AudioClipLoader::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AudioClipLoader::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        busy_ = true;
        lock.unlock();
        OpenWaitingHeaders();
        lock.lock();
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Decode(*job);
        job.reset();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace Mellop::Platform
