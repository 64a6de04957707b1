/*
 * Maps pointer positions to a value and the value to anchors. A press or drag goes through
 * SetFromPointer to SetValue, which wraps SetValueWithoutNotify and adds the event.
 * SetValueWithoutNotify ends by calling UpdateVisuals, so a range edited through the public fields
 * shows only at the next set.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Mellop::Platform {

void Slider::OnAttached() {
    rect_ = gameObject().rectTransform();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
    rect_->OnPointerDown.Add([this](const PointerEventData& e) { SetFromPointer(e.position); });
    rect_->OnDrag.Add([this](const PointerEventData& e) { SetFromPointer(e.position); });
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValueWithoutNotify(float value) {
    // std::clamp needs its low bound at or below its high one, so a reversed range is put in order
    // first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) {
        value = std::round(value);
    }
    value_ = value;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compares the stored values, after clamping and rounding, so a drag within one whole number
    // raises nothing.
    if (value_ != before) {
        OnValueChanged.Raise(value_);
    }
}

void Slider::SetFromPointer(Vector2 viewPoint) {
    if (!isActiveAndEnabled()) {
        return;
    }
    const Rect r = rect_->rect();
    if (r.width <= 0.0f) {
        return;
    }
    // With r.x = -100 and a width of 200, a local x of 50 gives t = 0.75.
    const float t = std::clamp((rect_->ViewToLocal(viewPoint).x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect != nullptr) {
        fillRect->SetAnchors({0.0f, fillRect->anchorMin().y}, {t, fillRect->anchorMax().y});
    }
    if (handleRect != nullptr) {
        handleRect->SetAnchors({t, handleRect->anchorMin().y}, {t, handleRect->anchorMax().y});
    }
}

}  // namespace Mellop::Platform
