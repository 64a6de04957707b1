#pragma once
// The scale pop of the HUD: a short bounce of an element's scale along an authored curve whenever
// what it shows changes. While the elapsed game time t is below the duration, the element's scale
// is restScale x curve(t / duration) in x and y (a UI element's z scale 0, a world object's kept);
// at the end the rest scale is set again. Each pop is its own sequence; pops that overlap each
// write the scale, and the last one to end leaves the rest scale.
#include <functional>

#include "platform/AnimationCurve.h"
#include "platform/Sequence.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class RectTransform;
class Time;
class Transform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class ScalePop {
public:
    static constexpr float DefaultDuration = 0.1f;  // seconds of game time

    // The pop of a UI element or of a world object; the element, the clock and whoever starts
    // the sequence must outlive it (a component pops its own parts).
    static Platform::Sequence Run(Platform::RectTransform& rect, Platform::Vector2 restScale,
                                  Platform::AnimationCurve curve, float duration, const Platform::Time& time);
    static Platform::Sequence Run(Platform::Transform& transform, Platform::Vector2 restScale,
                                  Platform::AnimationCurve curve, float duration, const Platform::Time& time);
    // The pop of anything that takes a 2D scale.
    static Platform::Sequence Run(std::function<void(Platform::Vector2)> setScale,
                                  Platform::Vector2 restScale, Platform::AnimationCurve curve, float duration,
                                  const Platform::Time& time);

    // The springy default: up to 1.25 times the rest size at a third of the pop, back by its end.
    static Platform::AnimationCurve DefaultCurve();
};

}  // namespace Mellop::Core
