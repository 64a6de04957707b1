/*
 * Raises OnClick from its RectTransform's pointer clicks, adding that component when the object
 * lacks one; interactable and the enabled state are checked at each click.
 */
#include "platform/Button.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Mellop::Platform {

void Button::OnAttached() {
    rect_ = gameObject().rectTransform();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
    rect_->OnPointerClick.Add([this](const PointerEventData&) {
        if (interactable && isActiveAndEnabled()) {
            OnClick.Raise();
        }
    });
}

}  // namespace Mellop::Platform
