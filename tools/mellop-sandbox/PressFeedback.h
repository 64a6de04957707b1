/*
 * Awake subscribes to a rect's press and release, and both handlers set absolute values, so
 * repeated presses never add up.
 */
#pragma once
// A button that shows it is held: a little larger and darker from the press until the release.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace Mellop::Sandbox {

class PressFeedback : public Platform::Component {
public:
    static constexpr float kHeldScale = 1.08f;
    static constexpr float kHeldShade = 0.85f;

    // The resting colour is read here, so the image needs its tint first; a colour set later is
    // replaced at the next press or release.
    PressFeedback(Platform::RectTransform& rect, Platform::Image& image)
        : rect_(rect), image_(image), rest_(image.color()) {}

    void Awake() override {
        rect_.OnPointerDown.Add([this](const Platform::PointerEventData&) {
            rect_.SetLocalScale({kHeldScale, kHeldScale, 1.0f});
            image_.SetColor({rest_.r * kHeldShade, rest_.g * kHeldShade, rest_.b * kHeldShade, rest_.a});
        });
        rect_.OnPointerUp.Add([this](const Platform::PointerEventData&) {
            rect_.SetLocalScale({1, 1, 1});
            image_.SetColor(rest_);
        });
    }

private:
    // Held by reference and used from the event handlers, so both must outlive the events.
    Platform::RectTransform& rect_;
    Platform::Image& image_;
    Platform::Color rest_;
};

}  // namespace Mellop::Sandbox
