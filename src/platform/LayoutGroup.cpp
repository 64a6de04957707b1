/*
 * Places child elements along one axis by rewriting their anchors and positions, with a running
 * cursor that measures the distance from the leading edge. A rebuild runs from LateUpdate while
 * the dirty flag is set, or at once when Rebuild is called. It needs the RectTransform that
 * OnAttached finds or adds, so the group must be attached first.
 */
#include "platform/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Mellop::Platform {

void LayoutGroup::OnAttached() {
    rect_ = gameObject().rectTransform();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
}

void LayoutGroup::LateUpdate() {
    if (dirty_) {
        Rebuild();
    }
}

void LayoutGroup::Rebuild() {
    // Cleared before the work, so a MarkDirty that arrives while children are being placed is kept
    // for the next LateUpdate.
    dirty_ = false;
    const bool vertical = axis == Axis::Vertical;
    // Across the line: the anchor and the offset from it, for a child of this size and pivot.
    const float across = childAlignment == Alignment::Start    ? 0.0f
                         : childAlignment == Alignment::Center ? 0.5f
                                                               : 1.0f;
    float cursor = vertical ? padding.top : padding.left;
    int placed = 0;
    for (Transform* t : transform().children()) {
        RectTransform* child = t->gameObject().rectTransform();
        // Skipped children take neither length nor spacing, so hiding one closes the gap.
        if (child == nullptr || !t->gameObject().activeSelf()) {
            continue;
        }
        if (placed++ > 0) {
            cursor += spacing;
        }
        // The size is read before the anchors change; once both anchors coincide, sizeDelta alone
        // has to carry it.
        const Vector2 size = child->size();
        RectLayout l = child->layout();
        l.sizeDelta = size;
        if (vertical) {
            // Anchored to the top edge, at start, centre or end of the width.
            const float x = across == 0.0f ? padding.left + l.pivot.x * size.x
                            : across == 0.5f
                                ? (padding.left - padding.right) * 0.5f + (l.pivot.x - 0.5f) * size.x
                                : -padding.right - (1.0f - l.pivot.x) * size.x;
            l.anchorMin = l.anchorMax = {across, 1.0f};
            // The cursor is at the child's top edge and the position is that of its pivot. With
            // top padding 10, spacing 5, heights 20 and 30 and pivots at 0.5, the children land at
            // -20 and -50, and the cursor ends at 65.
            l.anchoredPosition = {x, -(cursor + (1.0f - l.pivot.y) * size.y)};
            cursor += size.y;
        } else {
            // Anchored to the left edge; Start is the top.
            const float acrossY = 1.0f - across;
            const float y = acrossY == 1.0f ? -padding.top - (1.0f - l.pivot.y) * size.y
                            : acrossY == 0.5f
                                ? (padding.bottom - padding.top) * 0.5f + (l.pivot.y - 0.5f) * size.y
                                : padding.bottom + l.pivot.y * size.y;
            l.anchorMin = l.anchorMax = {0.0f, acrossY};
            l.anchoredPosition = {cursor + l.pivot.x * size.x, y};
            cursor += size.x;
        }
        child->SetLayout(l);
    }
    if (fitContent) {
        const float needed = cursor + (vertical ? padding.bottom : padding.right);
        // The part of the size that comes from the anchors, which sizeDelta is added to. If 75 is
        // needed and the anchors give 50, the delta becomes 25.
        const Vector2 span = rect_->size() - rect_->sizeDelta();
        Vector2 delta = rect_->sizeDelta();
        if (vertical) {
            delta.y = needed - span.y;
        } else {
            delta.x = needed - span.x;
        }
        rect_->SetSizeDelta(delta);
    }
}

}  // namespace Mellop::Platform
