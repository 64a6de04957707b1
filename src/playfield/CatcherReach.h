#pragma once
// How far the catcher's art reaches to either side, so that all of it stays on screen.
//
// The body's art (the theme's body and back bit, the bowl with its minis and face, or the camera
// face) is wider than the catcher's default edgeOfScreen: Mellop's body art is 1.4 units wide
// (arms included), and the Dino's tail reaches 1.1 units to the right of its middle. So:
// - the drag keeps the root at least `leftMargin` / `rightMargin` from the view's edges: as far as
//   the art reaches at rest, and never less than edgeOfScreen;
// - on top of that the pose holds the drawn body inside the view at its actual turn (`SpanAt`),
//   for what moves the art beyond its rest: the lean and the sway, the lag running ahead of the
//   root as it arrives fast at an edge, a dink's jolt and a flip's full turn. The catch point is
//   not held.
// The margins leave out the lean and the sway on purpose: every unit of margin moves the limit of
// the drag nearer the outer lanes (a quarter of the view's width out), and the root glides there
// ever slower the nearer its target is; with the Dino's tail, margins that also covered the lean
// and the full sway (1.35 units) left the catcher too slow for the outer lanes on Normal.
//
// The art is measured when the theme is applied (after CatcherLook), from the renderers in the
// catcher's bodyArt that draw then; the minis sit inside the bowl, so a fuller bowl reaches no
// further. Before any measure (no theme yet) the margins are edgeOfScreen and nothing is held.
//
// Units: world units from the body's pivot (the body's frame at rest: the root is neither turned
// nor scaled), degrees counter-clockwise.
#include <vector>

#include "platform/Vector2.h"

namespace Mellop::Core {

class Catcher;

class CatcherReach {
public:
    // The art's horizontal extent from the body's pivot: left <= 0 <= right.
    struct Span {
        float left = 0.0f;
        float right = 0.0f;
    };

    explicit CatcherReach(Catcher& catcher) : catcher_(catcher) {}

    // Measures the art as it is shown now.
    void Measure();

    // The art's extent with the body turned by `degrees`; an empty span before a measure.
    Span SpanAt(float degrees) const;
    // What the root keeps from each edge of the view.
    float leftMargin() const;
    float rightMargin() const;

private:
    Catcher& catcher_;
    std::vector<Platform::Vector2> corners_;  // of every part's quad, in the body's frame
    Span rest_;                               // the art unturned, as measured
};

}  // namespace Mellop::Core
