#pragma once
// One UI element as the player sees it in the frame: what a test, a script or a tool reads of the
// screen without looking at pixels.
#include <string_view>

#include "platform/Rect.h"

namespace Mellop::Platform {

class RectTransform;

struct VisibleElement {
    RectTransform* element = nullptr;
    // Its bounds on the view (pixels, y up), cut to the view and to the clips of its ancestors.
    Rect viewRect;
    // Where what it draws shows on the view, cut alike: within viewRect, smaller where its picture
    // has a transparent margin.
    Rect inkRect;
    // It has a drawable that is drawn and takes touches (a hit test can stop at it).
    bool takesTouches = false;
    // The text it shows (a label's), empty for anything else. Valid until the element changes.
    std::string_view text;
};

}  // namespace Mellop::Platform
