/*
 * Lays out UI rectangles inside their parents and builds the matrices that lead from an element to
 * its canvas and the view. Rectangles are computed on demand by walking up the parents, while the
 * Transform's local position is a copy that Refresh brings up to date. Layout changes that alter
 * an element's own space therefore refresh its descendants too.
 */
#include "platform/RectTransform.h"

#include <cmath>
#include <stdexcept>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {
namespace {

constexpr float kDegToRad = 0.017453292f;

}  // namespace

void RectTransform::OnAttached() {
    if (gameObject().rectTransform_ != nullptr) {
        throw std::logic_error("A second RectTransform on " + gameObject().name());
    }
    // Registered before the first layout, once the object is known to have no other.
    gameObject().rectTransform_ = this;
    Refresh();
}

void RectTransform::OnDisable() {
    scene().drawing().Forget(*this);
}

void RectTransform::OnDestroy() {
    scene().drawing().Forget(*this);
    // An instance refused by OnAttached is not the registered one and must not clear the pointer
    // of the one that is.
    if (gameObject().rectTransform_ == this) {
        gameObject().rectTransform_ = nullptr;
    }
}

void RectTransform::SetLayout(const RectLayout& layout) {
    layout_ = layout;
    RefreshTree();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    layout_.anchoredPosition = position;
    Refresh();  // the children sit in this rectangle's own space, which did not change
}

void RectTransform::SetSizeDelta(Vector2 size) {
    layout_.sizeDelta = size;
    RefreshTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    layout_.anchorMin = min;
    layout_.anchorMax = max;
    RefreshTree();
}

void RectTransform::SetPivot(Vector2 pivot) {
    layout_.pivot = pivot;
    // Children are placed relative to the pivot, so moving it shifts them even at an unchanged
    // size.
    RefreshTree();
}

Vector3 RectTransform::localEulerAngles() const {
    return {eulerXY_.x, eulerXY_.y, transform().localRotation()};
}

void RectTransform::SetLocalEulerAngles(Vector3 degrees) {
    eulerXY_ = {degrees.x, degrees.y};
    transform().SetLocalRotation(degrees.z);
}

Vector3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::SetLocalScale(Vector3 scale) {
    transform().SetLocalScale(scale);
}

// Looks at the direct parent only: a plain object in between makes the element below it a root.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().rectTransform() : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    // A root is laid out in an empty rectangle, so its size is its sizeDelta. Under a parent 1000
    // wide, anchors 0 to 1 with a sizeDelta of -100 give 900.
    return PlaceIn(parent ? parent->rect() : Rect{}).localRect;
}

Canvas* RectTransform::canvas() const {
    const RectTransform* r = this;
    while (RectTransform* p = r->parentRect()) {
        r = p;
    }
    // Only the root holds the canvas pointer, hence the climb.
    return r->canvas_;
}

Affine2D RectTransform::LocalMatrix() const {
    const RectTransform* parent = parentRect();
    const RectLayout::Placement placement = PlaceIn(parent ? parent->rect() : Rect{});
    const Vector3 s = transform().localScale();
    // A turn of 60 degrees about y halves the width; past 90 the cosine is negative and mirrors
    // the element.
    const Vector2 flattened{s.x * std::cos(eulerXY_.y * kDegToRad), s.y * std::cos(eulerXY_.x * kDegToRad)};
    return Affine2D::FromTRS(placement.localPosition, transform().localRotation(), flattened);
}

Affine2D RectTransform::LocalToCanvas() const {
    const RectTransform* parent = parentRect();
    // The rightmost matrix applies first: own space to parent, then parent to canvas.
    return parent ? parent->LocalToCanvas() * LocalMatrix() : LocalMatrix();
}

Affine2D RectTransform::LocalToView() const {
    const Canvas* c = canvas();
    return c ? c->CanvasToView() * LocalToCanvas() : LocalToCanvas();
}

void RectTransform::Refresh() {
    const RectTransform* parent = parentRect();
    const Vector2 p = PlaceIn(parent ? parent->rect() : Rect{}).localPosition;
    const Vector3 current = transform().localPosition();
    // Writes only on a real change and keeps z, which the layout does not govern.
    if (current.x != p.x || current.y != p.y) {
        transform().SetLocalPosition({p.x, p.y, current.z});
    }
}

void RectTransform::RefreshTree() {
    Refresh();
    for (Transform* child : transform().children()) {
        // A child without a rectangle ends the descent, matching parentRect.
        if (RectTransform* r = child->gameObject().rectTransform()) {
            r->RefreshTree();
        }
    }
}

}  // namespace Mellop::Platform
