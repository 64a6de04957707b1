#pragma once
// The single-producer, single-consumer ring that carries voice changes from the frame thread to
// the audio thread without locks.
//
// The frame thread writes commands as the game makes them but hands them over only at Commit (once
// per frame), all at once: the audio thread then applies every change of one frame before the same
// output sample, so voices changed together stay together. Each command's sequence number is its
// position in the stream counted from 1; the consumer's count of applied commands tells the
// producer which ones have taken effect.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/AudioCommand.h"

namespace Mellop::Platform {

class AudioCommandQueue {
public:
    static constexpr std::uint64_t kCapacity = 8192;

    AudioCommandQueue();

    // Producer. TryPush returns the command's sequence number, or 0 when the ring is full.
    std::uint64_t TryPush(const AudioCommand& command);
    void Commit();
    // Sequence number of the last command pushed (committed or not).
    std::uint64_t pushed() const { return pending_; }

    // Consumer: calls apply(command, sequenceNumber) for every committed command, in order.
    template <typename Apply>
    void Drain(Apply&& apply) {
        const std::uint64_t end = committed_.load(std::memory_order_acquire);
        std::uint64_t next = consumed_.load(std::memory_order_relaxed);
        while (next < end) {
            apply(ring_[next % kCapacity], next + 1);
            ++next;
        }
        consumed_.store(next, std::memory_order_release);
    }
    std::uint64_t consumed() const { return consumed_.load(std::memory_order_acquire); }

private:
    std::unique_ptr<AudioCommand[]> ring_;
    std::uint64_t pending_ = 0;  // producer's own count, ahead of committed_
    alignas(64) std::atomic<std::uint64_t> committed_{0};
    alignas(64) std::atomic<std::uint64_t> consumed_{0};
};

}  // namespace Mellop::Platform
