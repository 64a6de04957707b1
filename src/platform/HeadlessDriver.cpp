/*
 * Plays a scene frame by frame on a time it is handed, not a clock; the run and touch calls all
 * work on the one scene.
 */
#include "platform/HeadlessDriver.h"

#include <cmath>

#include "platform/AudioDevice.h"
#include "platform/Scene.h"

namespace Mellop::Platform {

HeadlessDriver::HeadlessDriver(Scene& scene, float frameTime) : scene_(scene), frameTime_(frameTime) {}

void HeadlessDriver::Step() {
    const float seconds = hitch_.value_or(frameTime_);
    // Cleared before the frame runs, so a hitch asked for during this frame lasts into the next.
    hitch_.reset();
    if (audio_ != nullptr) {
        audio_->Frame(seconds);
    }
    scene_.Frame(seconds);
    ++framesRun_;
}

void HeadlessDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        Step();
    }
    // Checked once more, as the last frame may have met it; maxFrames 0 only tests.
    return condition();
}

void HeadlessDriver::RunSeconds(float seconds) {
    RunFrames(static_cast<int>(std::lround(seconds / frameTime_)));
}

void HeadlessDriver::SetTouch(bool down, Vector2 screenPosition) {
    scene_.input().SetPointer(down, screenPosition);
}

}  // namespace Mellop::Platform
