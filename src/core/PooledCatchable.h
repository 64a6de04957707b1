#pragma once
// One catchable as the round rules start it: shown, sent from a start point to the floor line in a
// look-ahead time of song time from a start time (song time, seconds; a start already passed puts
// it part-way along its flight), and made a coin for coin notes.
#include "platform/Vector3.h"

namespace Mellop::Core {

class PooledCatchable {
public:
    virtual ~PooledCatchable() = default;
    virtual void Show() = 0;
    // The flight keeps endPos's x and falls to the floor line in lookAheadTime; the catch is decided
    // as it crosses the catch line.
    virtual void Init(Platform::Vector3 startPos, Platform::Vector3 endPos, float lookAheadTime,
                      bool isLastNote, bool isLastNoteInSong, float startTime) = 0;
    virtual void SetAsCoin(bool isCoin) = 0;
};

}  // namespace Mellop::Core
