/*
 * Drags a row of pages with the pointer and glides it to rest on one of them. The drag handlers
 * move the content and keep a smoothed velocity; the release picks a target page from position or
 * velocity, and Update then closes the distance frame by frame until Settle places the row exactly
 * and raises the event.
 */
#include "platform/PagedView.h"

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Platform {
namespace {

constexpr float kVelocitySmoothing = 10.0f;
// Close enough to a page to rest on it, canvas units.
constexpr float kRestDistance = 0.5f;
// How far past the first or last page the row may be dragged, in pages.
constexpr float kOverscroll = 0.25f;

}  // namespace

void PagedView::OnAttached() {
    viewport_ = gameObject().rectTransform();
    if (viewport_ == nullptr) {
        viewport_ = &gameObject().AddComponent<RectTransform>();
    }
    viewport_->clipChildren = true;
    originX_ = content.anchoredPosition().x;
    viewport_->OnBeginDrag.Add([this](const PointerEventData&) {
        dragging_ = true;
        moving_ = false;
        velocity_ = 0.0f;
        dragStartPage_ = page_;
    });
    viewport_->OnDrag.Add([this](const PointerEventData& e) {
        // Dividing by the view length of one local x unit turns the pointer's movement into canvas
        // units: at a scale of 2, a delta of 30 moves the row by 15.
        const float moved = e.delta.x / viewport_->LocalToView().ApplyVector({1, 0}).Length();
        // Later pages lie at smaller x, so the last page gives the lower bound and page 0 the
        // upper one.
        const float lo = PageX(std::max(0, pageCount() - 1)) - width() * kOverscroll;
        const float hi = PageX(0) + width() * kOverscroll;
        const Vector2 p = content.anchoredPosition();
        content.SetAnchoredPosition({std::clamp(p.x + moved, lo, hi), p.y});
        const float dt = time().unscaledDeltaTime();
        if (dt > 0.0f) {
            // Moves part of the way to this event's speed, so one jerky event does not decide a
            // flick. The clamp stops the blend from overshooting after a long frame.
            velocity_ += (moved / dt - velocity_) * std::clamp(dt * kVelocitySmoothing, 0.0f, 1.0f);
        }
        movedThisFrame_ = true;
    });
    viewport_->OnEndDrag.Add([this](const PointerEventData&) { Released(); });
}

float PagedView::width() const {
    return pageWidth > 0.0f ? pageWidth : viewport_->rect().width;
}

int PagedView::pageCount() const {
    int n = 0;
    for (Transform* t : content.transform().children()) {
        if (t->gameObject().rectTransform() != nullptr && t->gameObject().activeSelf()) {
            ++n;
        }
    }
    return n;
}

void PagedView::GoToPage(int page, bool animate) {
    // With no active pages even page 0 is out of range and throws.
    if (page < 0 || page >= pageCount()) {
        throw ArgumentOutOfRangeError("page", page);
    }
    dragging_ = false;
    page_ = page;
    if (animate) {
        moving_ = true;
        return;
    }
    const Vector2 p = content.anchoredPosition();
    content.SetAnchoredPosition({PageX(page), p.y});
    moving_ = false;
    OnPageSettled.Raise(page_);
}

void PagedView::Released() {
    dragging_ = false;
    const int count = pageCount();
    // Without pages the clamp below would get an upper bound of -1, under its lower one.
    if (count == 0) {
        return;
    }
    // The inverse of PageX: with the origin at 0 and a width of 800, content at -1000 gives 1.25,
    // which rounds to page 1.
    const float nearest = (originX_ - content.anchoredPosition().x) / width();
    int target = static_cast<int>(std::lround(nearest));
    if (std::fabs(velocity_) >= flickSpeed) {
        // A flick turns one page in its direction (a leftward swipe shows the next page).
        target = dragStartPage_ + (velocity_ < 0.0f ? 1 : -1);
    }
    // A flick back from page 0 asks for page -1 and is held at 0.
    page_ = std::clamp(target, 0, count - 1);
    moving_ = true;
}

void PagedView::Update() {
    if (dragging_) {
        // A finger held still is no flick when it lets go.
        if (!movedThisFrame_) {
            velocity_ -= velocity_ * std::clamp(time().unscaledDeltaTime() * kVelocitySmoothing, 0.0f, 1.0f);
        }
        movedThisFrame_ = false;
        return;
    }
    if (!moving_) {
        return;
    }
    const Vector2 p = content.anchoredPosition();
    const float target = PageX(page_);
    // The exponential makes the glide independent of frame rate: two short frames cover the same
    // share of the distance as one frame of their combined length.
    const float k = 1.0f - std::exp(-snapSpeed * time().unscaledDeltaTime());
    const float x = p.x + (target - p.x) * k;
    if (std::fabs(target - x) < kRestDistance) {
        Settle();
        return;
    }
    content.SetAnchoredPosition({x, p.y});
}

void PagedView::Settle() {
    const Vector2 p = content.anchoredPosition();
    content.SetAnchoredPosition({PageX(page_), p.y});
    // Cleared before the event, so a handler that calls GoToPage with animation keeps its new
    // glide.
    moving_ = false;
    OnPageSettled.Raise(page_);
}

}  // namespace Mellop::Platform
