/*
 * Advances a scene's clocks frame by frame and puts saved values back.
 */
#include "platform/Time.h"

#include <algorithm>

namespace Mellop::Platform {

// At scale 0.5, a 1 s stall adds 1 real, 1/3 unscaled and 1/6 game seconds.
void Time::BeginFrame(float realSeconds) {
    const float raw = std::max(realSeconds, 0.0f);
    frameSeconds_ = raw;
    ++frameCount_;
    realtimeSinceStartup_ += raw;
    unscaledDeltaTime_ = std::min(raw, kMaxDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
}

void Time::Restore(const Clocks& clocks) {
    time_ = clocks.time;
    unscaledTime_ = clocks.unscaledTime;
    realtimeSinceStartup_ = clocks.realtimeSinceStartup;
}

}  // namespace Mellop::Platform
