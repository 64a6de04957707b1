/*
 * Turns drags on the viewport into movement of the content and, once the finger lets go, into a
 * glide. The drag handlers move the content and measure velocity_; Update then lets that speed
 * fade under a still finger or spends it on the glide. Both move through SetScrollOffset, which
 * holds the limits. The offset is not stored but worked out from where the content is.
 */
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Platform {
namespace {

// Below this speed (canvas units per second) the glide stops.
constexpr float kRestSpeed = 1.0f;
// How quickly the measured speed follows the finger (per second).
constexpr float kVelocitySmoothing = 10.0f;

}  // namespace

void ScrollView::OnAttached() {
    viewport_ = gameObject().rectTransform();
    // The other methods use viewport_ without a check, so an object that has no element gets one
    // here.
    if (viewport_ == nullptr) {
        viewport_ = &gameObject().AddComponent<RectTransform>();
    }
    viewport_->clipChildren = true;
    viewport_->OnBeginDrag.Add([this](const PointerEventData&) {
        dragging_ = true;
        velocity_ = 0.0f;
    });
    viewport_->OnDrag.Add([this](const PointerEventData& e) { Dragged(e); });
    viewport_->OnEndDrag.Add([this](const PointerEventData&) { dragging_ = false; });
}

void ScrollView::ContentSpan(float& top, float& height) const {
    const Affine2D m = content.LocalMatrix();
    const Rect r = content.rect();
    // Maps the bottom and top edges into the viewport's space; the larger y is the top, whichever
    // edge it came from. Edges at -400 and 200 give top 200 and height 600.
    const float a = m.Apply({r.x, r.y}).y;
    const float b = m.Apply({r.x, r.y + r.height}).y;
    top = std::max(a, b);
    height = std::fabs(b - a);
}

float ScrollView::scrollOffset() const {
    float top = 0.0f;
    float height = 0.0f;
    ContentSpan(top, height);
    const Rect v = viewport_->rect();
    // With y up, scrolling down the list raises the content: for a viewport top at 200, a content
    // top at 350 means an offset of 150.
    return top - (v.y + v.height);
}

float ScrollView::maxScrollOffset() const {
    float top = 0.0f;
    float height = 0.0f;
    ContentSpan(top, height);
    return std::max(0.0f, height - viewport_->rect().height);
}

void ScrollView::SetScrollOffset(float offset) {
    const float target = std::clamp(offset, 0.0f, maxScrollOffset());
    const float change = target - scrollOffset();
    if (change != 0.0f) {
        // Moves by the difference, so the content's anchors do not matter: from 150, a request for
        // 500 with a maximum of 200 raises it by 50.
        content.SetAnchoredPosition(content.anchoredPosition() + Vector2{0.0f, change});
    }
}

void ScrollView::Dragged(const PointerEventData& e) {
    // View pixels to the viewport's units.
    const float unitsPerPixel = 1.0f / viewport_->LocalToView().ApplyVector({0, 1}).Length();
    // At 2 view pixels per unit, a drag of 30 pixels moves the content 15 units.
    const float moved = e.delta.y * unitsPerPixel;
    SetScrollOffset(scrollOffset() + moved);
    const float dt = time().unscaledDeltaTime();
    if (dt > 0.0f) {
        // A frame of 0.02 s closes a fifth of the gap to the finger's speed; from 0.1 s on, the
        // new speed is taken whole.
        const float k = std::clamp(dt * kVelocitySmoothing, 0.0f, 1.0f);
        velocity_ += (moved / dt - velocity_) * k;
    }
    movedThisFrame_ = true;
}

void ScrollView::Update() {
    if (dragging_) {
        // A finger held still slows the measured speed down, so letting go then does not glide.
        if (!movedThisFrame_) {
            velocity_ -= velocity_ * std::clamp(time().unscaledDeltaTime() * kVelocitySmoothing, 0.0f, 1.0f);
        }
        movedThisFrame_ = false;
        return;
    }
    if (!inertia || std::fabs(velocity_) < kRestSpeed) {
        // With inertia off, the speed measured during the drag is dropped here on the first update
        // after release.
        if (!dragging_) {
            velocity_ = 0.0f;
        }
        return;
    }
    const float dt = time().unscaledDeltaTime();
    const float before = scrollOffset();
    SetScrollOffset(before + velocity_ * dt);
    if (scrollOffset() == before) {
        velocity_ = 0.0f;  // against an edge
        return;
    }
    // The power of dt makes the slowing independent of the frame rate: two half-second steps at
    // 0.135 each keep about 0.367, together 0.135.
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace Mellop::Platform
