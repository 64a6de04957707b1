#pragma once
// The finger's side of the catcher: where a drag asks the root to go, and the root's glide there.
//
// While a finger is down the root's target (`myPos`) is where the catcher stood when the touch
// began plus the finger's horizontal drag times the player's touch multiplier, clamped to the
// limits; pushing past a limit drags the drag's anchor along, so that moving back moves the catcher
// at once. The limits keep the whole of the art on screen (see CatcherReach). During play the root
// glides towards its target only while steered; outside play the target is the middle of the floor
// and the glide is five times slower.
//
// The keys and the pad (KeyControls) steer when no finger is down: a run moves the root itself at
// the run's speed for the share of the frame the key was held, stopping at the limits and where
// the keys are let go; a lane or the stick's place becomes the target the root glides to, as a
// finger's would.
//
// Units: world units, seconds. Works on the catcher's run-time fields (state, the touch anchors,
// myPos) and its root; the catcher calls it.
namespace Mellop::Core {

class Catcher;
class CatcherReach;

class CatcherControls {
public:
    CatcherControls(Catcher& catcher, const CatcherReach& reach) : catcher_(catcher), reach_(reach) {}

    // A finger went down: the drag is anchored where the finger and the root are now.
    void TouchStarted();
    // First in a frame: the target from the finger, when one is down, and the middle outside play.
    void Update();
    // The root's glide towards its target over dt seconds.
    void Follow(float dt);
    // Whether the root runs (moved by the keys, not gliding).
    bool running() const { return running_; }

    // The root x the drag is clamped to: the view's edges less the reach's margins. When the art
    // is wider than the view both are the middle of the two. A view no wider than twice
    // edgeOfScreen is an ArgumentOutOfRangeError ("edgeOfScreen") on the first drag.
    float leftLimit() const;
    float rightLimit() const;

private:
    struct Range {
        float left = 0.0f;
        float right = 0.0f;
    };

    void Steer();
    void KeySteer();
    Range Limits() const;

    Catcher& catcher_;
    const CatcherReach& reach_;
    bool running_ = false;
};

}  // namespace Mellop::Core
