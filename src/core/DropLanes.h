#pragma once
// What the round rules take of the drop patterns (DropPatterns): the lane of the next note of the
// main note track, and a fresh start of the song's path of sections when a round ends.
namespace Mellop::Core {

class DropLanes {
public:
    virtual ~DropLanes() = default;
    // The next lane offset, -2 (leftmost lane) to +2 (rightmost), before the session's mirror flag.
    virtual int GetDropX() = 0;
    // Back to the start of the song's path.
    virtual void Init() = 0;
};

}  // namespace Mellop::Core
