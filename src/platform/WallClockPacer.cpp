/*
 * Sleeps until the stored start time, then stores the next one.
 */
#include "platform/WallClockPacer.h"

#include <thread>

namespace Mellop::Platform {

void WallClockPacer::Pace(double seconds) {
    Clock::time_point start = Clock::now();
    if (nextStart_ && start < *nextStart_) {
        std::this_thread::sleep_until(*nextStart_);
        // Counting from the planned time keeps a late wake-up from delaying later frames.
        start = *nextStart_;
    }
    nextStart_ = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace Mellop::Platform
