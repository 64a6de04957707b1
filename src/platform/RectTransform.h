#pragma once
// The rectangle of a UI element, anchored in the rectangle of its parent element (see RectLayout
// for the anchoring). Units are canvas units: the pixels of the 1080 x 1920 reference screen.
//
// The element's rotation about z and its scale are its object's Transform's (so scaling a button
// scales its children); the Transform's local position is kept at the pivot's place in the
// parent's space, so the Transform chain of a UI tree works in canvas units with the canvas's
// centre as origin. Rotations about x and y (screen slides authored as Euler angles) are drawn as
// the flattening they cause: the width shrinks by cos(y), the height by cos(x).
//
// Pointer events go to the element's listeners: the top-most element that takes touches is hit,
// and each event goes to it or to its nearest ancestor with a listener for that event.
#include "platform/Affine2D.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PointerEventData.h"
#include "platform/Rect.h"
#include "platform/RectLayout.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {

class Canvas;
class CanvasDrawable;

class RectTransform : public Component {
public:
    RectTransform() = default;
    explicit RectTransform(const RectLayout& layout) : layout_(layout) {}

    const RectLayout& layout() const { return layout_; }
    void SetLayout(const RectLayout& layout);
    Vector2 anchoredPosition() const { return layout_.anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return layout_.sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 anchorMin() const { return layout_.anchorMin; }
    Vector2 anchorMax() const { return layout_.anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return layout_.pivot; }
    void SetPivot(Vector2 pivot);

    // Euler angles in degrees; z is the Transform's rotation.
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const;
    void SetLocalScale(Vector3 scale);

    // The rectangle in its own space (origin at the pivot) and its size.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // The element's parent element (null at the root of a canvas) and its canvas (null when it is
    // not under one).
    RectTransform* parentRect() const;
    Canvas* canvas() const;
    // Own units to canvas units, and own units to view pixels.
    Affine2D LocalToCanvas() const;
    Affine2D LocalToView() const;
    Vector2 ViewToLocal(Vector2 viewPoint) const { return LocalToView().Inverse().Apply(viewPoint); }
    // The matrix of this element alone, from its own space to its parent's.
    Affine2D LocalMatrix() const;
    // Where this element's pivot sits in its parent's space, laying it out in parentRect.
    RectLayout::Placement PlaceIn(const Rect& parentRect) const { return layout_.Resolve(parentRect); }

    // Whether children are drawn and touched only inside this rectangle (scroll views).
    bool clipChildren = false;

    Event<const PointerEventData&> OnPointerDown;
    Event<const PointerEventData&> OnPointerUp;
    // Released over the element it was pressed on, without a drag.
    Event<const PointerEventData&> OnPointerClick;
    Event<const PointerEventData&> OnBeginDrag;
    Event<const PointerEventData&> OnDrag;
    Event<const PointerEventData&> OnEndDrag;

    // The drawable of this element (an image, a label), wired by it when it is added.
    CanvasDrawable* drawable() const { return drawable_; }
    void SetDrawable(CanvasDrawable* drawable) { drawable_ = drawable; }

    // Lays the element out again in its parent and moves its Transform there.
    void Refresh();

protected:
    void OnAttached() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    void RefreshTree();

    RectLayout layout_;
    Vector2 eulerXY_{};
    CanvasDrawable* drawable_ = nullptr;
    Canvas* canvas_ = nullptr;  // set on the root element of a canvas
};

}  // namespace Mellop::Platform
