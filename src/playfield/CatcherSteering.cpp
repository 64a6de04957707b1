#include "playfield/CatcherSteering.h"

#include <algorithm>
#include <cmath>

#include "core/GameSettings.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

namespace {
// The slack of the engine's time waits, seconds: a 0.1 s wait at 60 fps resumes on frame 6.
constexpr double WaitSlack = 1e-5;
// The finger's target stays this far inside the drag's clamp, so float rounding in the projection
// never drags the anchor.
constexpr float ClampInset = 1e-3f;
// The sway is carried forward at its last rate of change for at most this many frames.
constexpr int MaxDanceFrames = 12;

int FramesPerSample(float frameTime) {
    if (frameTime <= 0.0f) {
        return 1;
    }
    int frames = 1;
    while (static_cast<double>(frameTime) * frames + WaitSlack < Catcher::MoverInterval) {
        ++frames;
    }
    return frames;
}
}  // namespace

CatcherSteering::CatcherSteering(const Catcher& catcher, float frameTime)
    : catcher_(catcher), period_(FramesPerSample(frameTime)) {}

float CatcherSteering::leftLimit() const {
    return catcher_.leftLimit() + ClampInset;
}

float CatcherSteering::rightLimit() const {
    return catcher_.rightLimit() - ClampInset;
}

void CatcherSteering::Observe(std::int64_t frame) {
    const float root = catcher_._transform->position().x;
    const float body = catcher_.bodyPos.x;
    const float dance = catcher_.dancePos.x;
    const bool consecutive = frame_ >= 0 && frame == frame_ + 1;
    danceRate_ = consecutive ? dance - dance_ : 0.0f;

    // A changed lag is a sample taken in this frame; otherwise a sample is due when the phase says.
    const bool changed = consecutive && body != body_;
    if (changed || (nextSample_ >= 0 && frame >= nextSample_)) {
        nextSample_ = frame + period_;
        noted_ = root;
    }
    frame_ = frame;
    root_ = root;
    body_ = body;
    dance_ = dance;
}

int CatcherSteering::SamplesBefore(std::int64_t catchFrame) const {
    // A sample taken in the catch frame comes after the catch is decided (sequences resume after
    // the frame's updates).
    const std::int64_t last = catchFrame - 1;
    if (nextSample_ < 0 || nextSample_ > last) {
        return 0;
    }
    return 1 + static_cast<int>((last - nextSample_) / period_);
}

float CatcherSteering::AimFor(float catchX, std::int64_t catchFrame) const {
    const std::int64_t ahead = std::clamp<std::int64_t>(catchFrame - frame_, 0, MaxDanceFrames);
    const float sway = dance_ + danceRate_ * static_cast<float>(ahead);
    const float rest = catcher_.bodyCenter.x;
    const float lag = catcher_.bodyMoveAmount.x;
    const float want = catchX - sway;
    int samples = SamplesBefore(catchFrame);
    if (!phaseKnown()) {
        // Unknown phase: a catch far enough off finds the lag settled, a near one as it is now.
        samples = catchFrame - frame_ > 2 * period_ ? 2 : 0;
    }
    if (samples == 0) {
        return want - body_;  // the lag stays as it is until the catch
    }
    if (samples == 1) {
        // The root holds from the coming sample to the catch: the catch point leads it by the
        // movement since the last sample, so it goes only part of the way.
        return (want - rest + lag * noted_) / (1.0f + lag);
    }
    return want - rest;  // held over two samples, the lag is gone by the catch
}

float CatcherSteering::FingerFor(float aim, float follow) const {
    const float multiplier = catcher_.settings->touchMultiplier;
    if (follow <= 0.0f || multiplier == 0.0f) {
        return catcher_.touchPos.x;  // nothing moves this frame: the finger stays
    }
    const float target = std::clamp(root_ + (aim - root_) / follow, leftLimit(), rightLimit());
    return catcher_.touchStartPos.x + (target - catcher_.myTouchStartPos.x) / multiplier;
}

}  // namespace Mellop::Core
