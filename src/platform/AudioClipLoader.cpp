#include "platform/AudioClipLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>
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
// While any clip streams, the thread looks at its readers this often: a reader moves at most 0.08 s
// of the clip (at the highest pitch) meanwhile, against the seconds decoded ahead of it.
constexpr std::chrono::milliseconds kStreamLook{10};
// A stream with less than this left ahead of a reader (seconds of the clip) goes before a chunk of
// a clip decoded whole.
constexpr double kStreamUrgentSeconds = 0.5;

}  // namespace

// The open file of one clip. The clip's header opener holds it weakly: the header is opened by the
// loader's thread or by whoever needs it first, once, and only then does the loader decode.
struct AudioClipLoader::Job {
    // Weak because the clip's callbacks own the job: a strong pointer back would form a cycle, and
    // the loader could not tell that a clip was dropped.
    std::weak_ptr<AudioClip> clip;
    SNDFILE* file = nullptr;
    int sourceChannels = 0;
    std::string path;
    // While decoding: the clip held, its writer, the read buffer and the frames still to read.
    std::shared_ptr<AudioClip> decoding;
    // Null until Begin succeeds; Run and the destructor use it to tell a started job from one
    // still waiting.
    std::unique_ptr<AudioClipWriter> writer;
    std::vector<float> buffer;
    sf_count_t remaining = 0;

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
        // libsndfile's answer when it cannot tell the length, as for a Vorbis stream cut short
        // (its last page missing): the clip's storage is made from the length, so it cannot load.
        if (info.frames == SF_COUNT_MAX) {
            Log::Error("Audio clip has no known length (cut short?): " + path);
            return std::nullopt;
        }
        if (info.channels > 2) {
            Log::Info("Audio clip " + path + " has " + std::to_string(info.channels) +
                      " channels; keeping the first two");
        }
        sourceChannels = info.channels;
        return AudioClip::SourceHeader{info.channels, info.samplerate, info.frames};
    }

    // Nothing will decode the clip: it ends silent (its header opened, so its length stands).
    void Abandon() {
        if (auto held = clip.lock()) {
            held->OpenHeader();
            if (held->stream() != nullptr) {
                if (!held->failed()) {
                    held->FailStream();
                }
            } else if (!held->isLoaded()) {
                AudioClipWriter(*held, sourceChannels).Finish(false);
            }
        }
    }

    ~Job() {
        if (file != nullptr) {
            sf_close(file);
        }
    }
};

AudioClipLoader::AudioClipLoader(int storageRate, Samples samples)
    : storageRate_(storageRate), samples_(samples), worker_([this] { Run(); }) {}

AudioClipLoader::~AudioClipLoader() {
    self_.reset();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    for (auto& job : jobs_) {
        if (job->writer) {
            job->writer->Finish(false);
        } else {
            job->Abandon();
        }
    }
    for (auto& job : streamsToStart_) {
        job->Abandon();
    }
    for (auto& stream : streams_) {
        stream->Abandon();
    }
}

std::shared_ptr<AudioClipLoader::Job> AudioClipLoader::MakeJob(const std::filesystem::path& file) {
    std::error_code error;
    // Only the file's presence is checked, not its content. The error_code overload reports a bad
    // path as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("Audio clip could not be opened: " + file.string() + " (no such file)");
        return nullptr;
    }
    auto job = std::make_shared<Job>();
    job->path = file.string();
    return job;
}

bool AudioClipLoader::Begin(Job& job) {
    // Held strongly from here to the end of decoding, since the writer keeps only a reference to
    // the clip.
    job.decoding = job.clip.lock();
    if (!job.decoding) {
        return false;  // dropped before its turn
    }
    // Must come before the writer is made: it fills the job's file and sourceChannels, unless
    // another thread has already done so.
    job.decoding->OpenHeader();
    if (job.decoding->isLoaded()) {
        job.decoding.reset();
        return false;  // unreadable: the header opener has said why
    }
    job.writer = std::make_unique<AudioClipWriter>(*job.decoding, job.sourceChannels);
    job.buffer.resize(static_cast<std::size_t>(kChunkFrames * job.sourceChannels));
    // Counts frames at the source's rate, as they are read, not stored frames.
    job.remaining = job.decoding->samples();
    return true;
}

bool AudioClipLoader::DecodeChunk(Job& job) {
    const auto end = [&job](bool ok) {
        job.writer->Finish(ok);
        job.writer.reset();
        job.decoding.reset();
        return false;
    };
    if (job.remaining <= 0) {
        return end(true);
    }
    // Nobody but this job holds the clip any more: the song was dropped while it loaded.
    if (job.decoding.use_count() == 1) {
        return end(false);
    }
    const sf_count_t read =
        sf_readf_float(job.file, job.buffer.data(), std::min(kChunkFrames, job.remaining));
    if (read <= 0) {
        if (sf_error(job.file) != SF_ERR_NO_ERROR) {
            Log::Error("Audio clip could not be decoded: " + job.path + " (" + sf_strerror(job.file) + ")");
        } else {
            Log::Error("Audio clip ends before its length: " + job.path + " (" +
                       std::to_string(job.remaining) + " samples missing)");
        }
        return end(false);  // the rest stays silent
    }
    job.writer->Write(
        std::span<const float>(job.buffer.data(), static_cast<std::size_t>(read * job.sourceChannels)));
    job.remaining -= read;
    if (const std::int64_t pause = chunkPause_.load(); pause > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause));
    }
    if (job.remaining <= 0) {
        return end(true);
    }
    return true;
}

void AudioClipLoader::Decode(Job& job) {
    if (Begin(job)) {
        while (DecodeChunk(job)) {
        }
    }
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::filesystem::path& file, Decoding decoding) {
    auto job = MakeJob(file);
    if (!job) {
        return nullptr;
    }
    if (samples_ == Samples::None) {
        decoding = Decoding::WhenAsked;  // and never asked: there is nothing to decode
    }
    const auto self = std::weak_ptr<AudioClipLoader*>(self_);
    AudioClip::DecodeRequest request;
    if (samples_ == Samples::Decoded && decoding == Decoding::WhenAsked) {
        request = [self, job] {
            if (const auto loader = self.lock()) {
                (*loader)->Queue(job);
            } else {
                job->Abandon();  // asked for after the loader stopped
            }
        };
    } else if (samples_ == Samples::Decoded && decoding == Decoding::Streamed) {
        request = [self, job] {
            if (const auto loader = self.lock()) {
                {
                    std::lock_guard lock((*loader)->mutex_);
                    (*loader)->streamsToStart_.push_back(job);
                }
                (*loader)->wake_.notify_one();
            } else {
                job->Abandon();
            }
        };
    }
    const AudioClip::Storage storage = samples_ == Samples::None        ? AudioClip::Storage::None
                                       : decoding == Decoding::Streamed ? AudioClip::Storage::Streamed
                                                                        : AudioClip::Storage::Whole;
    auto wake = [self] {
        if (const auto loader = self.lock()) {
            (*loader)->WakeForStream();
        }
    };
    auto clip = AudioClip::CreatePending(
        file.filename().string(), storageRate_, [job] { return job->OpenHeader(); }, std::move(request),
        storage, storage == AudioClip::Storage::Streamed ? std::function<void()>(std::move(wake)) : nullptr);
    job->clip = clip;
    if (decoding == Decoding::AtOnce) {
        Queue(std::move(job));
    } else {
        {
            std::lock_guard lock(mutex_);
            headersToOpen_.push_back(job);
            headersWaiting_.store(true, std::memory_order_release);
        }
        wake_.notify_one();
    }
    return clip;
}

void AudioClipLoader::Queue(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Raised for these jobs too, so that a new clip's header is opened before the next chunk,
        // not at its first turn.
        headersWaiting_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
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
    // Nothing is decoded yet, so this can only mean an unreadable header. Load would return the
    // failed clip instead.
    if (clip->failed()) {
        return nullptr;
    }
    Decode(*job);
    return clip;
}

void AudioClipLoader::OpenWaitingHeaders() {
    // Clips are gathered under the lock and opened after it, so that reading files does not hold
    // up Load or Queue. Headers already known cost nothing more.
    std::vector<std::shared_ptr<AudioClip>> waiting;
    {
        std::lock_guard lock(mutex_);
        // Cleared before the lists are read, under the same lock; a clip added later raises it
        // again.
        headersWaiting_.store(false, std::memory_order_release);
        for (const auto& job : jobs_) {
            if (auto clip = job->clip.lock()) {
                waiting.push_back(std::move(clip));
            }
        }
        for (const auto& asked : headersToOpen_) {
            if (const auto job = asked.lock()) {
                if (auto clip = job->clip.lock()) {
                    waiting.push_back(std::move(clip));
                }
            }
        }
        headersToOpen_.clear();
    }
    for (const auto& clip : waiting) {
        clip->OpenHeader();
    }
}

void AudioClipLoader::WaitIdle() {
    std::unique_lock lock(mutex_);
    // busy_ covers the job that is off the queue while its chunk decodes. Clips not yet asked for
    // are not waited for.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AudioClipLoader::WakeForStream() {
    {
        std::lock_guard lock(mutex_);
        streamWake_ = true;
    }
    wake_.notify_one();
}

void AudioClipLoader::StartStream(const std::shared_ptr<Job>& job) {
    const std::shared_ptr<AudioClip> clip = job->clip.lock();
    if (!clip) {
        return;
    }
    clip->OpenHeader();
    if (clip->failed()) {
        return;  // unreadable: the header opener has said why
    }
    if (clip->stream() == nullptr) {
        // Not at the mixer's rate: decoded whole, as a clip asked for at once.
        Queue(job);
        return;
    }
    streams_.push_back(std::make_unique<AudioStreamDecoder>(clip, job->file, job->sourceChannels, job->path));
    job->file = nullptr;
}

std::optional<std::int64_t> AudioClipLoader::ServeStreams(std::int64_t within) {
    AudioStreamDecoder* neediest = nullptr;
    std::optional<std::int64_t> least;
    for (const auto& stream : streams_) {
        const std::optional<std::int64_t> lead = stream->Plan();
        if (lead && (!least || *lead < *least)) {
            least = lead;
            neediest = stream.get();
        }
    }
    std::erase_if(streams_, [](const auto& stream) { return stream->finished(); });
    if (neediest == nullptr || *least >= within) {
        return std::nullopt;
    }
    neediest->DecodeNext();
    if (const std::int64_t pause = chunkPause_.load(); pause > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause));
    }
    return least;
}

void AudioClipLoader::Run() {
    const auto urgent = static_cast<std::int64_t>(kStreamUrgentSeconds * storageRate_);
    bool worked = false;
    std::unique_lock lock(mutex_);
    while (true) {
        const auto woken = [this] {
            return stopping_ || !jobs_.empty() || headersWaiting_.load(std::memory_order_acquire) ||
                   !streamsToStart_.empty() || streamWake_;
        };
        if (!worked) {
            if (streams_.empty()) {
                wake_.wait(lock, woken);
            } else {
                wake_.wait_for(lock, kStreamLook, woken);
            }
        }
        if (stopping_) {
            return;
        }
        busy_ = true;
        streamWake_ = false;
        std::vector<std::shared_ptr<Job>> starting;
        starting.swap(streamsToStart_);
        lock.unlock();
        if (headersWaiting_.load(std::memory_order_acquire)) {
            OpenWaitingHeaders();
        }
        for (const auto& job : starting) {
            StartStream(job);
        }
        // A stream running short goes first, then one chunk of a clip decoded whole, then the
        // streams' reading ahead.
        worked = ServeStreams(urgent).has_value();
        lock.lock();
        if (!worked && !jobs_.empty()) {
            // One chunk of the first clip waiting, which then waits behind the others.
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            const bool more = job->writer ? DecodeChunk(*job) : Begin(*job) && DecodeChunk(*job);
            lock.lock();
            if (more) {
                jobs_.push_back(std::move(job));
            } else {
                lock.unlock();
                job.reset();
                lock.lock();
            }
            worked = true;
        }
        if (!worked && !streams_.empty()) {
            lock.unlock();
            worked = ServeStreams(std::numeric_limits<std::int64_t>::max()).has_value();
            lock.lock();
        }
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace Mellop::Platform
