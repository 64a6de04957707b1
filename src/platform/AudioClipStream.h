#pragma once
// What the loader's thread and the mixer share of a clip that is streamed from its file as it
// plays: the clip's samples in one sparse address range (so the mixer reads them as it reads a
// clip decoded whole), a flag per block of frames saying that the block holds its samples, where
// the voices reading the clip are, and a count of reads in progress, so that the loader gives a
// block's memory back only when nobody reads it.
//
// Units: stored frames of the clip (the mixer's rate), in blocks of kBlockFrames (the last one
// shorter); a frame holds `channels()` 16-bit samples.
//
// Rules that keep the threads apart without a lock:
// - The mixer reads a frame only between BeginRead and EndRead, and only while its block is ready
//   (a frame of a block that is not ready is silence).
// - The loader writes only blocks that are not ready, then marks them ready (release order).
// - To take a block back, the loader marks it not ready, waits until every read that began before
//   has ended (reads last one block of output, microseconds), and only then gives the memory back
//   or writes it again. The mixer never waits.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/SparseBuffer.h"

namespace Mellop::Platform {

class AudioClipStream {
public:
    // 4096 frames: 85 ms at 48 kHz, 16 KiB of stereo (whole pages, so a block's memory goes back
    // whole), and one read of the decoder.
    static constexpr std::int64_t kBlockFrames = 4096;

    // `wake` wakes the loader's thread when a reader waits (nothing when empty).
    AudioClipStream(std::int64_t frames, int channels, std::function<void()> wake = nullptr);

    std::int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    std::int64_t blocks() const { return static_cast<std::int64_t>(ready_.size()); }
    const std::int16_t* data() const { return reinterpret_cast<const std::int16_t*>(samples_.data()); }

    // Audio thread.
    bool Ready(std::int64_t block) const {
        return ready_[static_cast<std::size_t>(block)].load(std::memory_order_acquire) != 0;
    }
    bool Readable(std::int64_t frame) const {
        return frame >= 0 && frame < frames_ && Ready(frame / kBlockFrames);
    }
    // The run of ready frames around `frame`, [begin, end): whole ready blocks, looked at no
    // further than kRunBlocks either way; begin == end when `frame` is not readable.
    struct Run {
        std::int64_t begin;
        std::int64_t end;
    };
    Run RunAround(std::int64_t frame) const;
    void BeginRead() const { reads_.fetch_add(1, std::memory_order_seq_cst); }
    void EndRead() const { reads_.fetch_sub(1, std::memory_order_seq_cst); }
    // Where a voice goes on reading, once per mixed block and voice (`block` tells the blocks
    // apart): the lowest and the highest of one block are what the loader keeps decoded around.
    void NoteReader(std::int64_t frame, std::int64_t block) const;

    // Any thread: waits until every frame of [from, from + count) taken round the clip's end (a
    // looping voice) is ready, waking the loader first. A pulled output that waits for decoding
    // calls it before it mixes a block; `count` up to aheadFrames().
    void WaitReadable(std::int64_t from, std::int64_t count) const;

    // The loader's thread.
    struct Readers {
        std::int64_t low = 0;
        std::int64_t high = 0;
    };
    Readers readers() const;
    // The frames a waiting reader asks for beyond its position (0 when nobody waits).
    std::int64_t demanded() const { return demand_.load(std::memory_order_acquire); }
    // Where the waiting reader's frames begin.
    std::int64_t demandedFrom() const { return demandFrom_.load(std::memory_order_acquire); }
    std::int16_t* BlockData(std::int64_t block) {
        return reinterpret_cast<std::int16_t*>(samples_.data()) + block * kBlockFrames * channels_;
    }
    std::int64_t BlockFrames(std::int64_t block) const;
    void MarkReady(std::int64_t block);
    // Marks these blocks not ready, waits for the reads in progress, and gives their memory back.
    void Release(std::span<const std::int64_t> blocks);
    // Every block given back and then ready with silence, for good (the stream failed or ended).
    void Silence();

    // Memory holding samples now.
    std::size_t residentBytes() const;

private:
    // How far RunAround looks: a run is taken again once the reader leaves it.
    static constexpr std::int64_t kRunBlocks = 16;

    std::int64_t frames_;
    int channels_;
    SparseBuffer samples_;
    std::vector<std::atomic<std::uint8_t>> ready_;
    std::atomic<std::int64_t> readyBlocks_{0};
    mutable std::atomic<int> reads_{0};
    // The readers of the last mixed block (written by the mixing thread only).
    mutable std::atomic<std::int64_t> readerBlock_{-1};
    mutable std::atomic<std::int64_t> low_{0};
    mutable std::atomic<std::int64_t> high_{0};
    mutable std::atomic<std::int64_t> demand_{0};
    mutable std::atomic<std::int64_t> demandFrom_{0};
    // Counts every change of a flag, for WaitReadable.
    mutable std::atomic<std::uint32_t> changes_{0};
    std::function<void()> wake_;
};

}  // namespace Mellop::Platform
