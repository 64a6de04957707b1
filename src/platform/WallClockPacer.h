#pragma once
// Holds a headless run's frames to the pace of the wall clock for as long as it is asked to: each
// paced frame begins no sooner than the paced frame before it began plus that frame's length. A
// frame that began late is not made up for (the frames after it are not hurried). The scripted
// driver paces while the game waits on something that runs by the wall clock (a fetch).
#include <chrono>
#include <optional>

namespace Mellop::Platform {

class WallClockPacer {
public:
    // Waits until the previous paced frame's time is up, then counts this one's `seconds`.
    void Pace(double seconds);
    // The next paced frame begins at once.
    void Stop() { nextStart_.reset(); }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> nextStart_;
};

}  // namespace Mellop::Platform
