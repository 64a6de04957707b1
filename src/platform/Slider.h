#pragma once
// A horizontal slider with a float value in [minValue, maxValue]. Pressing or dragging on its
// element sets the value from where the finger is along the element's width; fillRect (its right
// edge) and handleRect (its anchors) follow the value. Its element needs something that takes
// touches (its background image).
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

class RectTransform;

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    Event<float> OnValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float normalizedValue() const;

    RectTransform& rectTransform() const { return *rect_; }

protected:
    void OnAttached() override;

private:
    void SetFromPointer(Vector2 viewPoint);
    void UpdateVisuals();

    RectTransform* rect_ = nullptr;
    float value_ = 0.0f;
};

}  // namespace Mellop::Platform
