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
// Below this the dance curve's value says nothing about the sway's scale.
constexpr float ScaleReadable = 0.05f;
// A beat phase moving on by more than this in a frame is a jump (a new round), not a rate.
constexpr float MaxBeatStep = 0.5f;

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

float CatcherSteering::rest() const {
    return catcher_.bodyCenter.x;
}

float CatcherSteering::lagFactor() const {
    return catcher_.bodyMoveAmount.x;
}

void CatcherSteering::Observe(std::int64_t frame) {
    const float root = catcher_._transform->position().x;
    const float body = catcher_.bodyPos.x;
    const float dance = catcher_.dancePos.x;
    const float beat = catcher_.beatT;
    const bool consecutive = frame_ >= 0 && frame == frame_ + 1;

    // A changed lag is a sample taken in this frame; otherwise a sample is due when the phase says.
    const bool changed = consecutive && body != body_;
    if (changed || (nextSample_ >= 0 && frame >= nextSample_)) {
        nextSample_ = frame + period_;
        noted_ = root;
    }

    if (consecutive) {
        const float step = beat >= beat_ ? beat - beat_ : beat + 1.0f - beat_;
        if (step <= MaxBeatStep) {
            beatRate_ = step;
        }
    }
    const float shape = catcher_.danceCurve.Evaluate(beat) * catcher_.danceDir;
    if (std::fabs(shape) >= ScaleReadable) {
        swayScale_ = dance / shape;
    }
    frame_ = frame;
    root_ = root;
    body_ = body;
    dance_ = dance;
    beat_ = beat;
    danceDir_ = catcher_.danceDir;
}

float CatcherSteering::SwayAt(std::int64_t frame) const {
    if (frame <= frame_) {
        return dance_;
    }
    const double phase =
        static_cast<double>(beat_) + static_cast<double>(beatRate_) * static_cast<double>(frame - frame_);
    const double wraps = std::floor(phase);
    const float direction = std::fmod(wraps, 2.0) == 0.0 ? danceDir_ : -danceDir_;
    return swayScale_ * direction * catcher_.danceCurve.Evaluate(static_cast<float>(phase - wraps));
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
