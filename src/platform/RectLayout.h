#pragma once
// The anchoring of one UI rectangle inside its parent, in canvas units (y up).
//
// The anchors are fractions of the parent's rectangle: anchorMin and anchorMax equal make a point
// anchor (the rectangle keeps its size and sits relative to that point); apart they stretch the
// rectangle with the parent, sizeDelta then being how much larger than the anchored span it is.
// The pivot is the point of the rectangle, as fractions of its own size, that anchoredPosition
// places (relative to the anchors' reference point) and that rotation and scale turn about.
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    struct Placement {
        // Where the pivot sits, in the parent's local space (whose origin is the parent's pivot).
        Vector2 localPosition;
        // The rectangle in its own local space (origin at its pivot): min = -pivot * size.
        Rect localRect;
    };

    // Places this rectangle inside a parent whose own local rectangle is parentRect.
    Placement Resolve(const Rect& parentRect) const;
    // The rectangle's size inside a parent of this size.
    Vector2 SizeIn(Vector2 parentSize) const;

    // Anchor presets used when building screens.
    static RectLayout Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    static RectLayout Point(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
};

}  // namespace Mellop::Platform
