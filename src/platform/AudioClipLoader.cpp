#include "platform/AudioClipLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "platform/AudioClipWriter.h"
#include "platform/Log.h"

namespace Mellop::Platform {

namespace {

// Frames decoded per read: small enough to publish progress often, large enough to be cheap.
constexpr sf_count_t kChunkFrames = 4096;

}  // namespace

struct AudioClipLoader::Job {
    std::shared_ptr<AudioClip> clip;
    SNDFILE* file = nullptr;
    int sourceChannels = 0;
    std::string path;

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
        AudioClipWriter(*job->clip, job->sourceChannels).Finish(false);
    }
}

std::unique_ptr<AudioClipLoader::Job> AudioClipLoader::Open(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.string().c_str(), SFM_READ, &info);
    if (handle == nullptr) {
        Log::Error("Audio clip could not be opened: " + file.string() + " (" + sf_strerror(nullptr) + ")");
        return nullptr;
    }
    auto job = std::make_unique<Job>();
    job->file = handle;
    job->path = file.string();
    if (info.channels < 1 || info.samplerate <= 0 || info.frames < 0) {
        Log::Error("Audio clip has no usable samples: " + job->path);
        return nullptr;
    }
    if (info.channels > 2) {
        Log::Info("Audio clip " + job->path + " has " + std::to_string(info.channels) +
                  " channels; keeping the first two");
    }
    job->sourceChannels = info.channels;
    job->clip = AudioClip::CreateEmpty(file.filename().string(), std::min(info.channels, 2), info.samplerate,
                                       info.frames, storageRate_);
    return job;
}

void AudioClipLoader::Decode(Job& job) {
    AudioClipWriter writer(*job.clip, job.sourceChannels);
    std::vector<float> buffer(static_cast<std::size_t>(kChunkFrames * job.sourceChannels));
    sf_count_t remaining = job.clip->samples();
    while (remaining > 0) {
        // Nobody but this job holds the clip any more: the song was dropped while it loaded.
        if (job.clip.use_count() == 1) {
            writer.Finish(false);
            return;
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
    auto job = Open(file);
    if (!job) {
        return nullptr;
    }
    auto clip = job->clip;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return clip;
}

std::shared_ptr<AudioClip> AudioClipLoader::LoadNow(const std::filesystem::path& file) {
    auto job = Open(file);
    if (!job) {
        return nullptr;
    }
    auto clip = job->clip;  // held here too, so Decode does not take the clip for abandoned
    Decode(*job);
    return clip;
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
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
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
