#pragma once
// A pressable UI element: raises OnClick when the pointer is released over the element it went
// down on, without having dragged. Its element needs something that takes touches (an image).
#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {

class RectTransform;

class Button : public Component {
public:
    Event<> OnClick;
    bool interactable = true;

    RectTransform& rectTransform() const { return *rect_; }

protected:
    void OnAttached() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace Mellop::Platform
