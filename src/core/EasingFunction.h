#pragma once
// The easing curves the screens and buttons animate with. Each maps progress `value` (normally 0 to
// 1, not clamped) to a value between `start` and `end`.
namespace Mellop::Core {

class EasingFunction {
public:
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    // No special case at 1: the curve ends at start + 0.9990234 x (end - start).
    static float EaseOutExpo(float start, float end, float value);
    // Period 0.3, phase 0.075; exactly `start` at 0 and `end` at 1.
    static float EaseOutElastic(float start, float end, float value);
};

}  // namespace Mellop::Core
