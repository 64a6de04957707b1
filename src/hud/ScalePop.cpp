/*
 * Runs a scale bounce as a coroutine that writes one scale per frame. The two overloads for
 * elements only wrap their target in a setter and hand over to the general one, which does the
 * timing.
 */
#include "hud/ScalePop.h"

#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Mellop::Core {

Platform::Sequence ScalePop::Run(Platform::RectTransform& rect, Platform::Vector2 restScale,
                                 Platform::AnimationCurve curve, float duration, const Platform::Time& time) {
    return Run(
        [&rect](Platform::Vector2 s) {
            // The lambda refers to the element itself, not to this call's parameter, so it stays
            // valid after the wrapper has returned.
            rect.SetLocalScale({s.x, s.y, 0.0f});
        },
        restScale, std::move(curve), duration, time);
}

Platform::Sequence ScalePop::Run(Platform::Transform& transform, Platform::Vector2 restScale,
                                 Platform::AnimationCurve curve, float duration, const Platform::Time& time) {
    return Run(
        [&transform](Platform::Vector2 s) {
            // Reads z at each write, so a depth scale changed during the pop is kept.
            transform.SetLocalScale({s.x, s.y, transform.localScale().z});
        },
        restScale, std::move(curve), duration, time);
}

// The setter and curve are taken by value so that they live in the coroutine across its waits; the
// clock is held by reference.
Platform::Sequence ScalePop::Run(std::function<void(Platform::Vector2)> setScale, Platform::Vector2 restScale,
                                 Platform::AnimationCurve curve, float duration, const Platform::Time& time) {
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, and with it the division, and goes straight to the rest
    // scale.
    while (elapsed < duration) {
        setScale(restScale * curve.Evaluate(elapsed / duration));
        co_await Platform::NextFrame{};
        elapsed += time.deltaTime();
    }
    // The last frame usually steps past the duration without evaluating the curve's end, so the
    // rest scale is set explicitly.
    setScale(restScale);
}

Platform::AnimationCurve ScalePop::DefaultCurve() {
    return Platform::AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.33f, 1.25f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace Mellop::Core
