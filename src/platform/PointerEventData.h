#pragma once
// What a UI element is told about the pointer when it is pressed, released, clicked or dragged.
// Positions are view pixels (origin lower-left, y up); RectTransform::ViewToLocal turns them into
// an element's own units.
#include "platform/Vector2.h"

namespace Mellop::Platform {

class RectTransform;

struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event of this press
    // The element the touch landed on (the top-most that takes touches); the event goes to it or
    // to the nearest of its ancestors that listens.
    RectTransform* hit = nullptr;
    // Whether this press turned into a drag (pointer up after a drag is not a click).
    bool dragging = false;
    // When the pointer did this (went down, up, moved), seconds of realtimeSinceStartup: the
    // moment of the system's event, which may be earlier than the frame that delivers it.
    double time = 0.0;
};

}  // namespace Mellop::Platform
