#pragma once
// The catcher's sway to the beat: one swing per two-beat interval, one way and then the other,
// peaking half way through the interval (where the beat falls), along the catcher's danceCurve
// and scaled by danceAmount; while a finger steers, the sideways part shrinks to a fifth.
//
// Writes the catcher's beatT, danceDir and dancePos (world units, an offset of the body).
namespace Mellop::Core {

class Catcher;

class CatcherSway {
public:
    explicit CatcherSway(Catcher& catcher) : catcher_(catcher) {}

    // Once a frame, from the two-beat phase.
    void Update();

private:
    Catcher& catcher_;
};

}  // namespace Mellop::Core
