#pragma once
// The pose of the catcher's body on its root: where the body stands, how far it leans and where
// its shadow falls.
//
// - Lag: every 0.1 s of real time (so also while paused) the body's offset target `bodyPos` becomes
//   its rest offset plus the root's movement over the last 0.1 s times bodyMoveAmount: the body runs
//   ahead of the root in the direction it moves and dips while it moves fast.
// - Each frame the body's local position is smoothed towards bodyPos plus the sway at 20 per
//   second, and the squash of a catch and the lift of a flip ride on top of the smoothing.
// - Lean: the smoothed sideways offset times rotationAmount, at most maxRotation degrees either
//   way; the body turns by the lean, the decaying dink jolt and the flip.
// - The drawn body stays inside the view at its actual turn (see CatcherReach): the lag ahead of
//   a fast arrival, a dink's jolt or a flip near an edge push it back in. Only the drawing is held;
//   the catch point follows bodyPos as before.
// - The shadow stays on the floor under the drawn body.
//
// Units: world units from the root, degrees counter-clockwise, seconds.
#include "platform/Sequence.h"

namespace Mellop::Core {

class Catcher;
class CatcherReach;

class CatcherPose {
public:
    CatcherPose(Catcher& catcher, const CatcherReach& reach) : catcher_(catcher), reach_(reach) {}

    // The body at its rest offset, on the catch line.
    void PlaceAtRest();
    // The lag's sampling; runs for the catcher's life.
    Platform::Sequence LagSequence();
    // Once a frame, after the sway and the follow: the body's offset, lean and shadow.
    void Update(float dt);

private:
    // The body's local x, moved in as far as its art at `degrees` needs to stay inside the view.
    float InsideView(float x, float degrees) const;

    Catcher& catcher_;
    const CatcherReach& reach_;
};

}  // namespace Mellop::Core
