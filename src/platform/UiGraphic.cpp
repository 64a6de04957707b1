/*
 * Registers a graphic as the single drawable of its object's RectTransform, and withdraws it on
 * destruction.
 */
#include "platform/UiGraphic.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Mellop::Platform {

void UiGraphic::OnAttached() {
    rect_ = gameObject().rectTransform();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
    if (rect_->drawable() != nullptr) {
        throw std::logic_error("A second image or label on the UI element " + gameObject().name());
    }
    rect_->SetDrawable(this);
}

void UiGraphic::OnDestroy() {
    // rect_ is set before OnAttached refuses a second graphic, so a refused one must not clear the
    // first one's drawable.
    if (rect_ != nullptr && rect_->drawable() == this) {
        rect_->SetDrawable(nullptr);
    }
}

}  // namespace Mellop::Platform
