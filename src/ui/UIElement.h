#pragma once
// One moving element of a sliding screen or of the cloud cover: the rectangle that moves, with
// where it stands and how it is turned when its screen is shown and when it is hidden. Positions
// are anchored positions in canvas units; rotations are Euler angles in degrees, interpolated
// angle by angle with no wrap-around (a 350-degree difference turns the long way).
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

struct UIElement {
    Platform::RectTransform* rect = nullptr;  // not owned
    Platform::Vector2 onScreenPos;
    Platform::Vector2 offScreenPos;
    Platform::Vector3 onScreenRot;
    Platform::Vector3 offScreenRot;
};

}  // namespace Mellop::Core
