#pragma once
// The scale pop for any element of the interface (the menu pages' buy buttons use it): a short
// bounce of its scale along the authored curve, run on this single instance (see ScalePop).
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class RectTransform;
class Transform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GlobalAnimations : public Platform::Component, public Platform::SingleInstance<GlobalAnimations> {
public:
    Platform::AnimationCurve scalePopCurve;
    float scalePopDuration = 0.1f;

    // The element must outlive the pop (0.1 s by default).
    void ScalePop(Platform::RectTransform& rect, Platform::Vector2 initScale);
    void ScalePop(Platform::Transform& _transform, Platform::Vector2 initScale);

    void Awake() override;
};

}  // namespace Mellop::Core
