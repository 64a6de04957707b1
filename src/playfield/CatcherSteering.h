#pragma once
// How the autoplay bot steers the catcher through the finger: a model of the catcher's follow, of
// its body's lag and of its sway, read from the catcher after every frame. The planner
// (CatchPlanner) works out with it where the root must be on coming frames; FingerFor turns the
// root wanted next frame into where the finger goes.
//
// The model, from the catcher's rules:
// - While a finger steers, the root moves each frame the share a = moveLerp x frame time of the way
//   to its target, and the target is the finger's drag x touchMultiplier from the anchor, kept
//   inside the catcher's limits (which keep its art on screen). Overshooting the target puts the
//   root anywhere within reach in the next frame (at most a share a of the way to a limit per
//   frame).
// - The catch point is root + body offset + sway. The body offset is the rest offset plus
//   bodyMoveAmount.x x the root's movement between the mover's last two samples, taken every
//   `period` frames (0.1 s of real time) after a frame's updates, so a catch in the window after a
//   move sees the catch point ahead of the root by that move. The phase of the samples is learnt
//   by watching the body offset change; until a change is seen, the next frame is taken for one.
// - The sway is the catcher's dance curve over its beat phase, turning at each wrap of the phase;
//   the phase is carried forward at its last rate and the sway's scale is read off the catcher.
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

    // After a frame has run: reads the root, the body offset, the sway and its beat phase.
    void Observe(std::int64_t frame);

    // The finger's world x that brings the root as near to `aim` as one frame allows, from the
    // drag's current anchors; the root's share of the way this frame is `follow`. The finger stays
    // where the target is inside the limits, so the anchor is never dragged.
    float FingerFor(float aim, float follow) const;

    // The frame last observed and what it left.
    std::int64_t frame() const { return frame_; }
    float root() const { return root_; }
    // The catch point the catcher published in the last frame observed.
    float catchPoint() const { return root_ + body_ + dance_; }
    // The body offset in force (rest offset included) and the root at the last sample of the lag.
    float body() const { return body_; }
    float notedRoot() const { return noted_; }
    // The body's rest offset and its lag per unit the root moved between two samples.
    float rest() const;
    float lagFactor() const;
    // Frames between two samples of the body's lag, and the frame after whose updates the next one
    // is taken (the next frame while the phase is unknown).
    int period() const { return period_; }
    std::int64_t nextSample() const { return phaseKnown() ? nextSample_ : frame_ + 1; }
    bool phaseKnown() const { return nextSample_ >= 0; }
    // The sway expected in the catch point on a frame after the one last observed.
    float SwayAt(std::int64_t frame) const;
    // The nearest and farthest roots the drag can aim at (its clamp).
    float leftLimit() const;
    float rightLimit() const;

private:
    const Catcher& catcher_;
    int period_;
    std::int64_t frame_ = -1;
    float root_ = 0.0f;
    float body_ = 0.0f;             // bodyPos.x, the rest offset included
    float dance_ = 0.0f;            // dancePos.x
    std::int64_t nextSample_ = -1;  // frame of the next sample of the lag; -1 while unknown
    float noted_ = 0.0f;            // the root at the last sample
    float beat_ = 0.0f;             // the catcher's beat phase, 0 to 1
    float beatRate_ = 0.0f;         // its advance per frame
    float danceDir_ = 1.0f;
    float swayScale_ = 0.0f;  // dancePos.x over the dance curve's value and the direction
};

}  // namespace Mellop::Core
