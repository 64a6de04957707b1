#pragma once
// The bowl's side of the catcher: the squash of a catch, the sparkle on the rim and the mini
// catchables of its Filler (one more for each catch, three more whenever the home screen opens,
// none after a new game).
//
// The squash follows catchCurve over CatchTime seconds from the frame after the catch, as the
// catcher's catchPos (world units, only y changes); overlapping squashes write the same offset.
// Without a Filler the bowl shows nothing and counts nothing.
#include "platform/Sequence.h"

namespace Mellop::Core {

class Catcher;

class CatcherBowl {
public:
    explicit CatcherBowl(Catcher& catcher) : catcher_(catcher) {}

    void Catch();
    void Empty();
    void Add(int count);

private:
    Platform::Sequence SquashSequence();

    Catcher& catcher_;
};

}  // namespace Mellop::Core
