#pragma once
// What the round rules need of the game area: the drop point above the screen, the catch line and
// the width of the visible world, in world units.
#include "platform/Vector3.h"

namespace Mellop::Core {

class PlayfieldArea {
public:
    virtual ~PlayfieldArea() = default;
    virtual Platform::Vector3 DropFromCenter() const = 0;
    virtual Platform::Vector3 CatchFromCenter() const = 0;
    virtual float WorldWidth() const = 0;
};

}  // namespace Mellop::Core
