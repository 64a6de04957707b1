#pragma once
// The catcher's flip: a 0.3 s hop with a full turn, clockwise or anticlockwise at random, started
// when the finger lifts. While it lasts the session's inFlip is set (catches become dinks); the
// body rises to FlipHeight half way and falls back, and a camera face moves to its flip position.
// Frames that began paused do not advance it. Flips may overlap (DoFlip during a flip); the first
// to end clears inFlip.
//
// Writes the catcher's flipPos and flipAmount (degrees), the camera face's local position and
// the session's inFlip; plays a jump sound and leaves a puff of dust where the root stands.
#include "platform/Sequence.h"

namespace Mellop::Core {

class Catcher;

class CatcherFlip {
public:
    explicit CatcherFlip(Catcher& catcher) : catcher_(catcher) {}

    // Starts a flip whatever is going on.
    void Start();

private:
    Platform::Sequence FlipSequence();
    void PlayJumpSound();

    Catcher& catcher_;
};

}  // namespace Mellop::Core
