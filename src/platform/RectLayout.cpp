#include "platform/RectLayout.h"

namespace Mellop::Platform {

Vector2 RectLayout::SizeIn(Vector2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

RectLayout::Placement RectLayout::Resolve(const Rect& parentRect) const {
    const Vector2 parentSize = parentRect.size();
    const Vector2 lo{parentRect.x + anchorMin.x * parentSize.x, parentRect.y + anchorMin.y * parentSize.y};
    const Vector2 hi{parentRect.x + anchorMax.x * parentSize.x, parentRect.y + anchorMax.y * parentSize.y};
    // The reference point of the anchors is where the pivot would lie on the anchored span.
    const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const Vector2 size = SizeIn(parentSize);
    return {reference + anchoredPosition, Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
}

RectLayout RectLayout::Stretch(Vector2 offsetMin, Vector2 offsetMax) {
    // With a centred pivot, offsets from the parent's edges are a size delta and a mid-point shift.
    RectLayout l;
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 1};
    l.pivot = {0.5f, 0.5f};
    l.sizeDelta = offsetMax - offsetMin;
    l.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
    return l;
}

RectLayout RectLayout::Point(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectLayout l;
    l.anchorMin = anchor;
    l.anchorMax = anchor;
    l.pivot = pivot;
    l.anchoredPosition = position;
    l.sizeDelta = size;
    return l;
}

}  // namespace Mellop::Platform
