/*
 * Runs a scene frame by frame without a window, on time the caller decides. Step feeds the audio
 * device and the gamepad first, then runs the scene's frame, so the frame sees that pad state.
 * Touches and keys go straight to the scene's input, stamped with a time that must lie within the
 * coming frame.
 */
#include "platform/HeadlessDriver.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Gamepads.h"
#include "platform/Scene.h"

namespace Mellop::Platform {

HeadlessDriver::HeadlessDriver(Scene& scene, float frameTime) : scene_(scene), frameTime_(frameTime) {}

void HeadlessDriver::Step() {
    // A pending hitch sets the length of this one frame, then frameTime_ applies again.
    const float seconds = hitch_.value_or(frameTime_);
    hitch_.reset();
    if (audio_ != nullptr) {
        audio_->Frame(seconds);
    }
    if (pads_ != nullptr) {
        scene_.input().SetGamepad(pads_->Poll());
        scene_.input().SetGamepadName(pads_->name());
    }
    scene_.Frame(seconds);
    ++framesRun_;
}

// Takes the frame's length and its audio sample count separately from the caller, drops any
// pending hitch and does not poll the gamepads.
void HeadlessDriver::StepRecorded(float seconds, std::int64_t audioSamples) {
    hitch_.reset();
    if (audio_ != nullptr) {
        audio_->FrameSamples(audioSamples);
    }
    scene_.Frame(seconds);
    ++framesRun_;
}

void HeadlessDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

// Tests before each step and once more after the last, so a condition already true runs no frame.
bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        Step();
    }
    return condition();
}

void HeadlessDriver::RunSeconds(float seconds) {
    // Rounds to whole frames: at 0.02 s a frame, 0.05 s is 2.5 and runs 3.
    RunFrames(static_cast<int>(std::lround(seconds / frameTime_)));
}

void HeadlessDriver::SetTouch(bool down, Vector2 screenPosition) {
    SetTouch(down, screenPosition, scene_.time().realtimeSinceStartup());
}

void HeadlessDriver::SetTouch(bool down, Vector2 screenPosition, double at) {
    CheckWithinNextFrame(at, "SetTouch");
    scene_.input().SetPointer(down, screenPosition, at);
}

void HeadlessDriver::SetKey(std::string_view name, bool down) {
    SetKey(name, down, scene_.time().realtimeSinceStartup());
}

void HeadlessDriver::SetKey(std::string_view name, bool down, double at) {
    CheckWithinNextFrame(at, "SetKey");
    scene_.input().SetKey(name, down, at);
}

void HeadlessDriver::CheckWithinNextFrame(double at, const char* what) const {
    const double now = scene_.time().realtimeSinceStartup();
    // A pending hitch widens the window, so it must be set before an event timed beyond a normal
    // frame.
    const double next = now + static_cast<double>(hitch_.value_or(frameTime_));
    // A little slack for the rounding of a time worked out from frame counts.
    constexpr double kSlack = 1e-9;
    if (at < now - kSlack || at > next + kSlack) {
        throw std::invalid_argument(std::string("HeadlessDriver::") + what + " at " + std::to_string(at) +
                                    " s is outside the next frame (" + std::to_string(now) + " to " +
                                    std::to_string(next) + " s)");
    }
}

}  // namespace Mellop::Platform
