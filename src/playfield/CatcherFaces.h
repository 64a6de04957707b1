#pragma once
// The catcher's expressions and the face's shift with the lean.
//
// A reaction shows a face drawn at random from its list (2: superFaces for a coin, 1:
// positiveFaces for a catch, 0: negativeFaces for a drop or a dink) for faceTime seconds of game
// time, then the default face again; a new reaction cuts the one showing short. Outside a flip the
// face slides sideways with the lean (not with a dink's jolt) and rises a little either way.
//
// Writes the catcher's face renderer, its faceChangeRoutine and the face's local position.
#include "platform/Sequence.h"
#include "platform/Sprite.h"

namespace Mellop::Core {

class Catcher;

class CatcherFaces {
public:
    explicit CatcherFaces(Catcher& catcher) : catcher_(catcher) {}

    // Any happy but 0, 1 or 2 is an ArgumentOutOfRangeError ("happy").
    void Show(int happy);
    // Once a frame, after the lean is known.
    void FollowLean();

private:
    Platform::Sequence FaceSequence(Platform::Sprite shown);

    Catcher& catcher_;
};

}  // namespace Mellop::Core
