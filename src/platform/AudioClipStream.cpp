/*
 * Keeps a ready flag per block of a streamed clip and lets a loader and its readers coordinate
 * through those flags and a few atomics. RunAround turns the flags into a frame range to read,
 * while NoteReader and WaitReadable leave the positions and demand that the loader can query.
 * MarkReady and Release raise and drop flags as blocks are filled and given back, and both bump
 * changes_, the counter WaitReadable sleeps on.
 */
#include "platform/AudioClipStream.h"

#include <algorithm>
#include <thread>

namespace Mellop::Platform {

AudioClipStream::AudioClipStream(std::int64_t frames, int channels, std::function<void()> wake)
    : frames_(frames),
      channels_(channels),
      samples_(static_cast<std::size_t>(frames * channels) * sizeof(std::int16_t)),
      ready_(static_cast<std::size_t>((frames + kBlockFrames - 1) / kBlockFrames)),
      wake_(std::move(wake)) {}

AudioClipStream::Run AudioClipStream::RunAround(std::int64_t frame) const {
    if (!Readable(frame)) {
        return {frame, frame};
    }
    const std::int64_t block = frame / kBlockFrames;
    std::int64_t first = block;
    while (first > 0 && block - first < kRunBlocks && Ready(first - 1)) {
        --first;
    }
    std::int64_t last = block;
    while (last + 1 < blocks() && last - block < kRunBlocks && Ready(last + 1)) {
        ++last;
    }
    // With 10000 frames and all three blocks ready, frame 5000 lies in block 1 and the run is [0,
    // 10000): the min cuts 12288 to the clip's end.
    return {first * kBlockFrames, std::min(frames_, (last + 1) * kBlockFrames)};
}

void AudioClipStream::NoteReader(std::int64_t frame, std::int64_t block) const {
    // The first voice noted in a mixed block restarts the range and later ones widen it: 9000 then
    // 2000 leaves low 2000, high 9000.
    if (readerBlock_.load(std::memory_order_relaxed) != block) {
        demand_.store(0, std::memory_order_release);  // what a wait asked for was for the block before
        low_.store(frame, std::memory_order_relaxed);
        high_.store(frame, std::memory_order_relaxed);
        readerBlock_.store(block, std::memory_order_release);
        return;
    }
    if (frame < low_.load(std::memory_order_relaxed)) {
        low_.store(frame, std::memory_order_relaxed);
    }
    if (frame > high_.load(std::memory_order_relaxed)) {
        high_.store(frame, std::memory_order_relaxed);
    }
}

AudioClipStream::Readers AudioClipStream::readers() const {
    // Two loads that may straddle a block: a pair from two blocks only keeps a little more.
    return {low_.load(std::memory_order_relaxed), high_.load(std::memory_order_relaxed)};
}

void AudioClipStream::WaitReadable(std::int64_t from, std::int64_t count) const {
    if (frames_ <= 0) {
        return;
    }
    count = std::min(count, frames_);
    // Kept until the next block's readers are noted, so that nothing it waited for goes meanwhile.
    demandFrom_.store(from, std::memory_order_release);
    if (count > demand_.load(std::memory_order_acquire)) {
        demand_.store(count, std::memory_order_release);
    }
    const auto allReady = [&] {
        // The loop steps past the end and clamps to the last frame, so the block a wait ends in is
        // tested too: from 4000 with count 200 tests frames 4000 and 4199, in blocks 0 and 1.
        for (std::int64_t f = from; f < from + count + kBlockFrames; f += kBlockFrames) {
            const std::int64_t frame = ((std::min(f, from + count - 1) % frames_) + frames_) % frames_;
            if (!Ready(frame / kBlockFrames)) {
                return false;
            }
        }
        return true;
    };
    while (true) {
        // Read before the flags: a block marked ready between the check and the wait changes the
        // count, so the wait returns at once instead of sleeping through it.
        const std::uint32_t seen = changes_.load(std::memory_order_acquire);
        if (allReady()) {
            break;
        }
        if (wake_) {
            wake_();
        }
        changes_.wait(seen, std::memory_order_acquire);
    }
}

std::int64_t AudioClipStream::BlockFrames(std::int64_t block) const {
    return std::min(kBlockFrames, frames_ - block * kBlockFrames);
}

// The samples must be in place first, since the release store publishes them to a thread that sees
// the flag. Marking a ready block again would count it twice in readyBlocks_.
void AudioClipStream::MarkReady(std::int64_t block) {
    ready_[static_cast<std::size_t>(block)].store(1, std::memory_order_release);
    readyBlocks_.fetch_add(1, std::memory_order_relaxed);
    changes_.fetch_add(1, std::memory_order_release);
    changes_.notify_all();
}

void AudioClipStream::Release(std::span<const std::int64_t> blocks) {
    if (blocks.empty()) {
        return;
    }
    for (const std::int64_t block : blocks) {
        ready_[static_cast<std::size_t>(block)].store(0, std::memory_order_seq_cst);
    }
    // A read that began before the flags fell may still be on these blocks: wait it out.
    while (reads_.load(std::memory_order_seq_cst) != 0) {
        std::this_thread::yield();
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
    for (const std::int64_t block : blocks) {
        samples_.Discard(static_cast<std::size_t>(block * kBlockFrames) * frameBytes,
                         static_cast<std::size_t>(BlockFrames(block)) * frameBytes);
    }
    // The whole batch is subtracted, so its blocks must have been ready and listed once. No notify
    // follows, as a fallen flag cannot satisfy a waiter.
    readyBlocks_.fetch_sub(static_cast<std::int64_t>(blocks.size()), std::memory_order_relaxed);
    changes_.fetch_add(1, std::memory_order_release);
}

void AudioClipStream::Silence() {
    std::vector<std::int64_t> held;
    for (std::int64_t block = 0; block < blocks(); ++block) {
        if (Ready(block)) {
            held.push_back(block);
        }
    }
    Release(held);
    for (std::int64_t block = 0; block < blocks(); ++block) {
        MarkReady(block);  // zeros: a failed stream plays silence, and nobody waits on it
    }
    // MarkReady counted the silent blocks, but they hold no decoded samples, so the count goes
    // back to 0.
    readyBlocks_.store(0, std::memory_order_relaxed);
}

std::size_t AudioClipStream::residentBytes() const {
    // A short last block counts as a full one: three ready stereo blocks give 49152 bytes.
    return static_cast<std::size_t>(std::max<std::int64_t>(0, readyBlocks_.load(std::memory_order_relaxed))) *
           static_cast<std::size_t>(kBlockFrames * channels_) * sizeof(std::int16_t);
}

}  // namespace Mellop::Platform
