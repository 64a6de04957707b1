#pragma once
// A wait-free hand-over of whole values from one writer thread to one reader thread.
//
// The audio thread writes the mixer's state after every mixed block and publishes it; the frame
// thread reads the latest published copy. Neither side ever waits for the other: there are three
// copies, one being written, one being read and one in the middle that the two swap with a single
// atomic exchange. The reader sees each published value whole, never a mix of two blocks.
#include <array>
#include <atomic>
#include <cstdint>

namespace Mellop::Platform {

template <typename T>
class TripleBuffer {
public:
    // Writer side: the copy to fill, then Publish to hand it over.
    T& WriteBuffer() { return buffers_[back_]; }
    void Publish() {
        const std::uint8_t previous =
            middle_.exchange(static_cast<std::uint8_t>(back_ | kFresh), std::memory_order_acq_rel);
        back_ = previous & kIndexMask;
    }

    // Reader side: the latest published copy (stays the same until the next Read).
    const T& Read() {
        if (middle_.load(std::memory_order_relaxed) & kFresh) {
            const std::uint8_t previous = middle_.exchange(front_, std::memory_order_acq_rel);
            front_ = previous & kIndexMask;
        }
        return buffers_[front_];
    }

private:
    static constexpr std::uint8_t kFresh = 4;
    static constexpr std::uint8_t kIndexMask = 3;

    std::array<T, 3> buffers_{};
    std::uint8_t back_ = 0;  // writer's copy
    std::atomic<std::uint8_t> middle_{1};
    std::uint8_t front_ = 2;  // reader's copy
};

}  // namespace Mellop::Platform
