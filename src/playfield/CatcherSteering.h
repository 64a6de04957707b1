#pragma once
// How the autoplay bot steers the catcher through the finger: a model of the catcher's follow and
// of its body's lag, read from the catcher after every frame, that turns "the catch point at x on
// frame f" into where the root should be next frame, and that into where the finger goes.
//
// The model, from the catcher's rules:
// - While a finger steers, the root moves each frame the share a = moveLerp x frame time of the way
//   to its target, and the target is the finger's drag x touchMultiplier from the anchor, kept
//   inside the catcher's limits (which keep its art on screen). Overshooting the target puts the
//   root anywhere within reach in the next frame (at most a share a of the way to a limit per
//   frame).
// - The catch point is root + body offset + sway. The body offset is bodyMoveAmount.x x the root's
//   movement over the mover's last window, sampled every `period` frames (0.1 s of real time), so
//   a catch in the window after a move sees the catch point ahead of the root by that move. The
//   phase of the samples is learnt by watching the body offset change; until a change is seen the
//   model takes the offset as it is.
// - The sway changes slowly; it is carried forward at its last rate of change.
//
// Assumes the touch manager updates before the catcher in a frame (it is built first), so a
// finger set before a frame steers in that frame, and the catchables after the catcher (the pool
// is filled at start-up), so a catch is decided on the catch point of the same frame.
//
// Units: world units on the plane z = 0; frames are the scene's frame count.
#include <cstdint>

namespace Mellop::Core {

class Catcher;

class CatcherSteering {
public:
    // frameTime: the driver's fixed seconds per frame.
    CatcherSteering(const Catcher& catcher, float frameTime);

    // After a frame has run: reads the root, the body offset and the sway.
    void Observe(std::int64_t frame);

    // Where the root should be on the next frame so that the catch point is at catchX on frame
    // catchFrame (after the frame last observed).
    float AimFor(float catchX, std::int64_t catchFrame) const;
    // The finger's world x that brings the root as near to `aim` as one frame allows, from the
    // drag's current anchors; the root's share of the way this frame is `follow`. The finger stays
    // where the target is inside the limits, so the anchor is never dragged.
    float FingerFor(float aim, float follow) const;

    // The catch point the catcher published in the last frame observed.
    float catchPoint() const { return root_ + body_ + dance_; }
    float root() const { return root_; }
    // Frames between two samples of the body's lag.
    int period() const { return period_; }
    bool phaseKnown() const { return nextSample_ >= 0; }
    // The nearest and farthest catch points the root can stand under (the drag's clamp).
    float leftLimit() const;
    float rightLimit() const;

private:
    int SamplesBefore(std::int64_t catchFrame) const;

    const Catcher& catcher_;
    int period_;
    std::int64_t frame_ = -1;
    float root_ = 0.0f;
    float body_ = 0.0f;   // bodyPos.x, the rest offset included
    float dance_ = 0.0f;  // dancePos.x
    float danceRate_ = 0.0f;
    std::int64_t nextSample_ = -1;  // frame of the next sample of the lag; -1 while unknown
    float noted_ = 0.0f;            // the root at the last sample
};

}  // namespace Mellop::Core
