/*
 * Pushed commands stay private to the producer until Commit's release store, which pairs with
 * Drain's acquire load so the audio thread sees them fully written.
 */
#include "platform/AudioCommandQueue.h"

namespace Mellop::Platform {

AudioCommandQueue::AudioCommandQueue() : ring_(std::make_unique<AudioCommand[]>(kCapacity)) {}

std::uint64_t AudioCommandQueue::TryPush(const AudioCommand& command) {
    // Unsigned counts only grow, so their difference is the fill: 8192 pushed and 0 consumed
    // refuses the next push.
    if (pending_ - consumed_.load(std::memory_order_acquire) >= kCapacity) {
        return 0;
    }
    ring_[pending_ % kCapacity] = command;
    return ++pending_;
}

void AudioCommandQueue::Commit() {
    committed_.store(pending_, std::memory_order_release);
}

}  // namespace Mellop::Platform
