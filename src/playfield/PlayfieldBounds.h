#pragma once
// What the catcher needs of the game area: the corners of the visible world, the middle of the
// floor line it stands on and the middle of the catch line it catches on, in world units on the
// plane z = 0. Measured once when the scene is built.
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class PlayfieldBounds {
public:
    virtual ~PlayfieldBounds() = default;
    virtual Platform::Vector2 BottomLeft() const = 0;
    virtual Platform::Vector2 TopRight() const = 0;
    virtual Platform::Vector3 FloorCenter() const = 0;
    virtual Platform::Vector3 CatchFromCenter() const = 0;
};

}  // namespace Mellop::Core
