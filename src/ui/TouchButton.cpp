/*
 * Animates a button under the finger: pointer events on its own element reach Press and Release,
 * which play sound and pulse at once and then start a coroutine that scales `rectToScale` frame by
 * frame. Both coroutines measure from `startScale`, which Awake reads, and not from the current
 * size, so quick repeated presses do not add up.
 */
#include "ui/TouchButton.h"

#include <algorithm>
#include <stdexcept>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/EasingFunction.h"
#include "core/Haptics.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {

// The springy curve cut to [0, 1]: it reaches its target 7.5 % into the pop and settles.
float Pop(float elapsed, float duration) {
    // The clamp is on the result, not the progress: a last frame at 0.25 s of a 0.2 s pop hands
    // the curve 1.25. The callers' loops keep a duration of 0 from reaching the division.
    return std::clamp(EasingFunction::EaseOutElastic(0.0f, 1.0f, elapsed / duration), 0.0f, 1.0f);
}

}  // namespace

void TouchButton::Awake() {
    if (rectToScale == nullptr) {
        rectToScale = gameObject().rectTransform();
    }
    Platform::RectTransform* own = gameObject().rectTransform();
    if (rectToScale == nullptr || own == nullptr) {
        throw std::logic_error("TouchButton needs a UI element");
    }
    const Platform::Vector3 scale = rectToScale->localScale();
    startScale = {scale.x, scale.y};
    downListener_ = own->OnPointerDown.Add([this](const Platform::PointerEventData&) { Press(); });
    upListener_ = own->OnPointerUp.Add([this](const Platform::PointerEventData&) { Release(); });
}

void TouchButton::OnDestroy() {
    if (Platform::RectTransform* own = gameObject().rectTransform()) {
        // The listeners capture `this`, so they must be gone before the component is.
        own->OnPointerDown.Remove(downListener_);
        own->OnPointerUp.Remove(upListener_);
    }
}

void TouchButton::Press() {
    Feedback(true);
    StartSequence(ScaleUp());
}

void TouchButton::Release() {
    Feedback(false);
    StartSequence(ScaleDown());
}

void TouchButton::Feedback(bool down) {
    if (sounds != nullptr) {
        const auto& clips = down ? sounds->buttonDownClips : sounds->buttonUpClips;
        if (!clips.empty()) {
            AudioController::PlayClip(down ? sounds->GetButtonDown() : sounds->GetButtonUp());
        }
    }
    if (haptics != nullptr) {
        haptics->PlayEmphasis(PulseAmplitude, PulseFrequency);
    }
}

Platform::Sequence TouchButton::ScaleUp() {
    float elapsed = 0.0f;
    const Platform::Vector2 target = startScale * scaleTo;
    while (elapsed < duration) {
        co_await Platform::NextFrame{};
        elapsed += time().unscaledDeltaTime();
        SetScale(Platform::Vector2::Lerp(startScale, target, Pop(elapsed, duration)));
    }
}

Platform::Sequence TouchButton::ScaleDown() {
    float elapsed = 0.0f;
    // Always from the full pressed size, wherever the growth had got to.
    const Platform::Vector2 from = startScale * scaleTo;
    while (elapsed < duration) {
        co_await Platform::NextFrame{};
        elapsed += time().unscaledDeltaTime();
        SetScale(Platform::Vector2::Lerp(from, startScale, Pop(elapsed, duration)));
    }
    // The last curve value need not be exactly 1, so the rest size is set outright; with a
    // duration of 0 this line alone does it.
    SetScale(startScale);
}

void TouchButton::SetScale(Platform::Vector2 scale) {
    // Only x and y are animated; z is read back and kept.
    const float z = rectToScale->localScale().z;
    rectToScale->SetLocalScale({scale.x, scale.y, z});
}

}  // namespace Mellop::Core
