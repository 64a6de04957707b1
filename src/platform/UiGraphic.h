#pragma once
// The base of what a UI element shows (images, labels): a colour, whether it takes touches, and
// its element's RectTransform, added with it when the object has none yet.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Drawables.h"

namespace Mellop::Platform {

class RectTransform;

class UiGraphic : public Component, public CanvasDrawable, public ColorTarget {
public:
    RectTransform& rectTransform() const { return *rect_; }

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    // Whether a touch on it is taken (it then stops at it and goes to its listeners).
    bool raycastTarget() const override { return raycastTarget_; }
    void SetRaycastTarget(bool takes) { raycastTarget_ = takes; }
    bool drawEnabled() const override { return isActiveAndEnabled(); }

protected:
    explicit UiGraphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    void OnAttached() override;
    void OnDestroy() override;

    Color color_ = Color::White();
    bool raycastTarget_;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace Mellop::Platform
