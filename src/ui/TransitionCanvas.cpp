/*
 * Runs the cloud cover as one coroutine that moves the state from Idle through TransitionIn, On
 * and TransitionOut back to Idle. Every placement goes through Place, which blends each cloud
 * between two positions recorded at layout time, so both recording steps must be done before the
 * first run.
 */
#include "ui/TransitionCanvas.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/EasingFunction.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Mellop::Core {

void TransitionCanvas::Awake() {
    // A cover that cannot register removes its own object, leaving the registered one to serve
    // DoTransition.
    if (!RegisterInstance(this)) {
        scene().Destroy(gameObject());
    }
}

void TransitionCanvas::DoTransition() {
    if (TransitionCanvas* cover = instance()) {
        cover->StartSequence(cover->ShowSequence());
    }
}

Platform::Sequence TransitionCanvas::ShowSequence() {
    state = TransitionState::TransitionIn;
    // Placed before the canvas is enabled, so the clouds do not flash at their old positions.
    ShowOffScreenPos();
    myCanvas->SetEnabled(true);
    PlaySwoosh();
    float elapsed = 0.0f;
    // No snap at the end of a slide: a long last frame leaves the clouds a little short of their
    // places, as the easing of a progress beyond 1 gives.
    while (elapsed < transitionTime) {
        co_await Platform::NextFrame{};
        elapsed += time().deltaTime();
        Place(std::clamp(EasingFunction::EaseOutQuad(0.0f, 1.0f, elapsed / transitionTime), 0.0f, 1.0f));
    }
    state = TransitionState::On;
    // The hold comes first and the full pauseTime follows its release.
    while (doPause) {
        co_await Platform::NextFrame{};
    }
    co_await Platform::WaitForSecondsRealtime{pauseTime};
    // Set before any cloud moves, so IsCovered turns false while the screen is still covered.
    state = TransitionState::TransitionOut;
    PlaySwoosh();
    elapsed = 0.0f;
    while (elapsed < transitionTime) {
        co_await Platform::NextFrame{};
        elapsed += time().deltaTime();
        // An overlong last frame squares to more than 1 and is clamped, so this slide ends exactly
        // off screen.
        Place(1.0f -
              std::clamp(EasingFunction::EaseInQuad(0.0f, 1.0f, elapsed / transitionTime), 0.0f, 1.0f));
    }
    state = TransitionState::Idle;
    myCanvas->SetEnabled(false);
}

float TransitionCanvas::CoverScale(Platform::Vector2 canvasSize) {
    const Platform::Vector2 reference = Platform::Graphics::kReferenceResolution;
    // A 1080 x 2400 canvas gives max(1, 1.25, 1) = 1.25; a canvas smaller than the reference stays
    // at 1.
    return std::max({canvasSize.x / reference.x, canvasSize.y / reference.y, 1.0f});
}

void TransitionCanvas::Place(float t) {
    if (cloudField != nullptr && myCanvas != nullptr) {
        // Measured at each placement, so a slide follows a canvas that changes size.
        const float s = CoverScale(myCanvas->canvasSize());
        cloudField->SetLocalScale({s, s, 1.0f});
    }
    for (const UIElement& e : uiElements) {
        e.rect->SetAnchoredPosition(Platform::Vector2::Lerp(e.offScreenPos, e.onScreenPos, t));
    }
}

void TransitionCanvas::ShowOnScreenPos() {
    Place(1.0f);
}

void TransitionCanvas::ShowOffScreenPos() {
    Place(0.0f);
}

// Call with the clouds at their covering places, then move them out and call
// SaveOffScreenPositions, which fills the same entries.
void TransitionCanvas::SavePositions() {
    uiElements.clear();
    for (Platform::RectTransform* rect : cloudRects) {
        UIElement e;
        e.rect = rect;
        e.onScreenPos = rect->anchoredPosition();
        uiElements.push_back(e);
    }
}

void TransitionCanvas::SaveOffScreenPositions() {
    for (UIElement& e : uiElements) {
        e.offScreenPos = e.rect->anchoredPosition();
    }
}

void TransitionCanvas::PlaySwoosh() const {
    if (sounds != nullptr && !sounds->swooshClips.empty()) {
        AudioController::PlayClip(sounds->GetSwoosh());
    }
}

}  // namespace Mellop::Core
