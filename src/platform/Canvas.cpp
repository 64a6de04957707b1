/*
 * Lays out a tree of UI elements and uses one recursive walk for drawing, hit testing and listing
 * what shows. Each of these first fits the root to the current view size, then walks from it with
 * the canvas-to-view matrix and hands the active elements to its own visitor. The walk goes in
 * drawing order, so a visitor can take a later element as lying above an earlier one. It also
 * writes laid-out positions back to the Transforms, so even a hit test may move elements. The root
 * is set on attachment, which must come before any walk.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {
namespace {

constexpr float kDegToRad = 0.017453292f;

// The upright box around the transformed corners. For a turned rectangle it is larger than the
// shape: a 100 x 100 square turned by 45 degrees gives about 141 x 141.
Rect Bounds(const Affine2D& m, const Rect& r) {
    const Vector2 corners[4] = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                                m.Apply({r.x, r.y + r.height})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vector2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
    // The upper corner is held at or above the lower one, so rectangles that do not meet give zero
    // size, never a negative one: spans 0 to 10 and 20 to 30 give 20 to 20.
    return Rect::FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// Visits an element tree in drawing order with each element's matrix to view pixels, its own
// rectangle and the clip its ancestors impose (view pixels), keeping every Transform in place.
template <typename Visit>
void Walk(RectTransform& node, const Affine2D& parentToView, const Rect& parentRect,
          const std::optional<Rect>& clip, Visit& visit) {
    // Returning here drops the whole subtree, not just this element.
    if (!node.gameObject().activeSelf()) {
        return;
    }
    const RectLayout::Placement placement = node.PlaceIn(parentRect);
    Transform& t = node.transform();
    const Vector3 at = t.localPosition();
    if (at.x != placement.localPosition.x || at.y != placement.localPosition.y) {
        t.SetLocalPosition({placement.localPosition.x, placement.localPosition.y, at.z});
    }
    const Vector3 euler = node.localEulerAngles();
    const Vector3 s = t.localScale();
    // A turn about the x or y axis is drawn flat, as foreshortening: 60 degrees about y halves the
    // width, and past 90 degrees the factor turns negative and mirrors the element.
    const Vector2 flattened{s.x * std::cos(euler.y * kDegToRad), s.y * std::cos(euler.x * kDegToRad)};
    const Affine2D m = parentToView * Affine2D::FromTRS(placement.localPosition, euler.z, flattened);
    visit(node, m, placement.localRect, clip);
    // An element's own clip applies to its children only; the visitor above was given the
    // ancestors' clip. Nested clips are intersected, so a descendant can narrow the area but not
    // widen it.
    std::optional<Rect> inner = clip;
    if (node.clipChildren) {
        const Rect own = Bounds(m, placement.localRect);
        inner = clip ? Intersect(*clip, own) : own;
    }
    for (Transform* child : t.children()) {
        // A child without a RectTransform is passed over together with everything below it.
        if (RectTransform* r = child->gameObject().rectTransform()) {
            Walk(*r, m, placement.localRect, inner, visit);
        }
    }
}

bool HasArea(const Rect& r) {
    return r.width > 0.0f && r.height > 0.0f;
}

}  // namespace

void Canvas::OnAttached() {
    rect_ = gameObject().rectTransform();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
    rect_->canvas_ = this;
    Refresh();
}

void Canvas::OnEnable() {
    scene().drawing().AddCanvas(*this);
}
void Canvas::OnDisable() {
    scene().drawing().RemoveCanvas(*this);
}
void Canvas::OnDestroy() {
    // The back link is cleared only while it still points here, so another canvas's link is left
    // alone.
    if (rect_ != nullptr && rect_->canvas_ == this) {
        rect_->canvas_ = nullptr;
    }
}

float Canvas::scaleFactor() const {
    const Vector2 view = scene().drawing().viewPixels();
    const Vector2 ref = Graphics::kReferenceResolution;
    // The geometric mean of the two ratios. A 1080 x 2400 view has ratios 1 and 1.25, so the scale
    // is about 1.118 and the canvas about 966 x 2147 units: its shape follows the view while its
    // area stays that of the reference.
    return std::sqrt((view.x / ref.x) * (view.y / ref.y));
}

Vector2 Canvas::canvasSize() const {
    const Vector2 view = scene().drawing().viewPixels();
    return view / scaleFactor();
}

Affine2D Canvas::CanvasToView() const {
    const Vector2 view = scene().drawing().viewPixels();
    const float s = scaleFactor();
    return Affine2D::FromTRS(view * 0.5f, 0.0f, {s, s});
}

void Canvas::Refresh() {
    RectLayout root;  // the whole screen, centred on the canvas's origin
    root.sizeDelta = canvasSize();
    // Sets the layout only when the size or position is off, so repeated calls at the same view
    // size change nothing.
    if (!(rect_->layout().sizeDelta == root.sizeDelta) || !(rect_->anchoredPosition() == Vector2{})) {
        rect_->SetLayout(root);
    }
}

void Canvas::Draw(Graphics& graphics) {
    Refresh();
    const float scale = scaleFactor();
    std::optional<Rect> currentClip;
    auto visit = [&](RectTransform& node, const Affine2D& m, const Rect& r, const std::optional<Rect>& clip) {
        CanvasDrawable* d = node.drawable();
        if (d == nullptr || !d->drawEnabled()) {
            return;
        }
        // The clip is switched only when a drawn element needs a different one from the last, so
        // neighbours under the same clip share one SetClip.
        if (clip != currentClip) {
            if (clip) {
                graphics.SetClip(*clip);
            } else {
                graphics.ClearClip();
            }
            currentClip = clip;
        }
        d->DrawCanvas(CanvasDrawContext{graphics, m, r, scale});
    };
    Walk(*rect_, CanvasToView(), Rect{}, std::nullopt, visit);
    // Leaves no clip behind for whatever is drawn next with the same graphics.
    if (currentClip) {
        graphics.ClearClip();
    }
}

RectTransform* Canvas::HitTest(Vector2 viewPoint) {
    Refresh();
    RectTransform* top = nullptr;
    auto visit = [&](RectTransform& node, const Affine2D& m, const Rect& r, const std::optional<Rect>& clip) {
        CanvasDrawable* d = node.drawable();
        if (d == nullptr || !d->drawEnabled() || !d->raycastTarget()) {
            return;
        }
        if (clip && !clip->Contains(viewPoint)) {
            return;
        }
        if (m.a * m.d - m.b * m.c == 0.0f) {
            return;  // scaled to nothing: nothing to touch
        }
        // The point is taken into the element's local space, so a turned element is tested by its
        // real shape and not by its upright bounds.
        if (r.Contains(m.Inverse().Apply(viewPoint))) {
            top = &node;  // later in drawing order is higher up
        }
    };
    Walk(*rect_, CanvasToView(), Rect{}, std::nullopt, visit);
    return top;
}

void Canvas::CollectVisible(std::vector<VisibleElement>& out) {
    Refresh();
    const Vector2 view = scene().drawing().viewPixels();
    const Rect viewRect{0.0f, 0.0f, view.x, view.y};
    auto visit = [&](RectTransform& node, const Affine2D& m, const Rect& r, const std::optional<Rect>& clip) {
        const CanvasDrawable* d = node.drawable();
        // An element without a drawable still counts here, unlike in the other visitors. Returning
        // skips this element alone; its children are still visited.
        if ((d != nullptr && !d->drawEnabled()) || m.a * m.d - m.b * m.c == 0.0f) {
            return;
        }
        Rect shown = Intersect(Bounds(m, r), viewRect);
        if (clip) {
            shown = Intersect(shown, *clip);
        }
        if (!HasArea(shown)) {
            return;
        }
        VisibleElement e;
        e.element = &node;
        e.viewRect = shown;
        Rect ink = Intersect(Bounds(m, d != nullptr ? d->InkRect(r) : r), viewRect);
        if (clip) {
            ink = Intersect(ink, *clip);
        }
        // Ink that is clipped away or empty falls back to the visible bounds, so inkRect has area
        // in every entry.
        e.inkRect = HasArea(ink) ? ink : shown;
        e.takesTouches = d != nullptr && d->raycastTarget();
        e.text = d != nullptr ? d->shownText() : std::string_view{};
        out.push_back(e);
    };
    Walk(*rect_, CanvasToView(), Rect{}, std::nullopt, visit);
}

void Canvas::CollectLayout(Graphics& graphics, DrawnLayout& out, int& order) {
    Refresh();
    const float scale = scaleFactor();
    std::unordered_map<const RectTransform*, std::size_t> boxOf;
    // The list may already hold other canvases' boxes; those from this index on belong to this
    // one.
    const std::size_t firstBox = out.boxes.size();
    auto visit = [&](RectTransform& node, const Affine2D& m, const Rect& r, const std::optional<Rect>& clip) {
        CanvasDrawable* d = node.drawable();
        if (d == nullptr || !d->drawEnabled() || m.a * m.d - m.b * m.c == 0.0f) {
            return;
        }
        const auto cut = [&](const Rect& shown) { return clip ? shown.Intersect(*clip) : shown; };
        const CanvasDrawContext context{graphics, m, r, scale};
        const std::optional<Rect> plate = d->DrawnPlateRect(context);
        if (d->raycastTarget() || plate) {
            // A button is where it takes touches; a plate where it is drawn.
            const Rect shown = cut(d->raycastTarget() ? Bounds(m, r) : *plate);
            if (shown.HasArea()) {
                boxOf[&node] = out.boxes.size();
                // A number is used up only when an entry is added, and an element's box is
                // numbered before its text.
                out.boxes.push_back({&node, shown, d->raycastTarget(), plate && d->opaque(), order++});
            }
        }
        const std::optional<Rect> drawn = d->DrawnTextRect(context);
        const std::string_view words = d->shownText();
        if (!drawn || !cut(*drawn).HasArea() || words.find_first_not_of(" \n\t") == std::string_view::npos) {
            return;  // nothing drawn, or no ink: blanks
        }
        DrawnText text{words, cut(*drawn), order++, std::nullopt, std::nullopt};
        // Its own box: the nearest box among its ancestors, or else the last box of this canvas
        // drawn before it under its centre and larger than it (a box of a canvas below is another
        // screen's, a smaller one an icon the words lie over).
        for (const RectTransform* up = node.parentRect(); up != nullptr && !text.box; up = up->parentRect()) {
            if (const auto found = boxOf.find(up); found != boxOf.end()) {
                text.box = found->second;
            }
        }
        // Runs from the newest box down to firstBox, comparing before it decrements, so the
        // unsigned index is safe at zero: with firstBox 3 and five boxes it tries 4, then 3. A 200
        // x 40 text passes over a 60 x 60 icon (3600 against 8000) and takes a 300 x 100 button.
        for (std::size_t i = out.boxes.size(); i-- > firstBox && !text.box;) {
            const Rect& b = out.boxes[i].viewRect;
            if (b.Contains(text.viewRect.center()) &&
                b.width * b.height > text.viewRect.width * text.viewRect.height) {
                text.box = i;
            }
        }
        out.texts.push_back(text);
    };
    Walk(*rect_, CanvasToView(), Rect{}, std::nullopt, visit);
}

}  // namespace Mellop::Platform
