/*
 * Runs scale pops as sequences on this component, on behalf of elements that have no animation
 * code of their own.
 */
#include "hud/GlobalAnimations.h"

#include "hud/ScalePop.h"

namespace Mellop::Core {

void GlobalAnimations::Awake() {
    RegisterInstance(this);
    // Only an empty curve is replaced, so an authored one is kept.
    if (scalePopCurve.empty()) {
        scalePopCurve = Core::ScalePop::DefaultCurve();
    }
}

void GlobalAnimations::ScalePop(Platform::RectTransform& rect, Platform::Vector2 initScale) {
    StartSequence(Core::ScalePop::Run(rect, initScale, scalePopCurve, scalePopDuration, time()));
}

void GlobalAnimations::ScalePop(Platform::Transform& _transform, Platform::Vector2 initScale) {
    StartSequence(Core::ScalePop::Run(_transform, initScale, scalePopCurve, scalePopDuration, time()));
}

}  // namespace Mellop::Core
