/*
 * Slides a screen's elements by interpolating each one between a stored off-screen and on-screen
 * pose. The positions have to be recorded first, by SetPositions or by its two narrower siblings.
 * A show or hide coroutine then eases a progress value frame by frame and hands it to Place, while
 * slide_ keeps the handle by which a later start or query finds the running slide.
 */
#include "ui/UiScreen.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {

float Clamped(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void UiScreen::ForEach(auto&& action) {
    for (UIElement& e : group1) {
        action(e, 1.0f);
    }
    for (UIElement& e : group2) {
        action(e, -1.0f);
    }
}

Platform::SequenceHandle UiScreen::StartShowing() {
    StopSequence(slide_);
    slide_ = StartSequence(ShowSequence());
    return slide_;
}

Platform::SequenceHandle UiScreen::StartHiding() {
    StopSequence(slide_);
    slide_ = StartSequence(HideSequence());
    return slide_;
}

bool UiScreen::sliding() const {
    return IsRunning(slide_);
}

bool UiScreen::canvasEnabled() const {
    return myCanvas != nullptr && myCanvas->enabled();
}

Platform::Sequence UiScreen::ShowSequence() {
    // Elements go off screen before the canvas is enabled, so they are not drawn at their old
    // places first. A show that interrupts a hide therefore starts from the edge again.
    Hide();
    myCanvas->SetEnabled(true);
    float elapsed = 0.0f;
    while (elapsed < transitionTime) {
        co_await Platform::NextFrame{};
        elapsed += time().unscaledDeltaTime();
        Place(Clamped(EasingFunction::EaseOutQuad(0.0f, 1.0f, elapsed / transitionTime)));
    }
    // Also completes the slide when transitionTime is zero, where the loop and its division are
    // skipped.
    Place(1.0f);
}

Platform::Sequence UiScreen::HideSequence() {
    float elapsed = 0.0f;
    while (elapsed < transitionTime) {
        co_await Platform::NextFrame{};
        elapsed += time().unscaledDeltaTime();
        // The last frame may overshoot: 0.21 s of 0.2 s eases to about 1.1, which the clamp holds
        // at 1, so Place gets 0.
        Place(1.0f - Clamped(EasingFunction::EaseInQuad(0.0f, 1.0f, elapsed / transitionTime)));
    }
    Place(0.0f);
    myCanvas->SetEnabled(false);
}

void UiScreen::Place(float t) {
    ForEach([t](UIElement& e, float) {
        e.rect->SetAnchoredPosition(Platform::Vector2::Lerp(e.offScreenPos, e.onScreenPos, t));
        e.rect->SetLocalEulerAngles(Platform::Vector3::Lerp(e.offScreenRot, e.onScreenRot, t));
    });
}

void UiScreen::Show() {
    ForEach([](UIElement& e, float) { e.rect->SetAnchoredPosition(e.onScreenPos); });
}

void UiScreen::Hide() {
    ForEach([](UIElement& e, float) { e.rect->SetAnchoredPosition(e.offScreenPos); });
}

// The elements must be resting on screen when this runs. With offScreenAmount 300, a Vertical
// element at y = 50 gets y = 350 in group1 and y = -250 in group2.
void UiScreen::SetPositions() {
    const Platform::Vector2 axis = transitionType == TransitionType::Horizontal
                                       ? Platform::Vector2{1.0f, 0.0f}
                                       : Platform::Vector2{0.0f, 1.0f};
    ForEach([&](UIElement& e, float direction) {
        e.onScreenPos = e.rect->anchoredPosition();
        e.offScreenPos = e.onScreenPos + axis * (offScreenAmount * direction);
    });
}

void UiScreen::SetOnScreenPositions() {
    ForEach([](UIElement& e, float) { e.onScreenPos = e.rect->anchoredPosition(); });
}

void UiScreen::SetOffScreenPositions() {
    ForEach([](UIElement& e, float) { e.offScreenPos = e.rect->anchoredPosition(); });
}

}  // namespace Mellop::Core
