/*
 * Evaluates each curve as the start plus a shaped share of the distance to the end. The functions
 * keep no state, and a start above the end simply runs the curve downwards.
 */
#include "core/EasingFunction.h"

#include <cmath>

namespace Mellop::Core {
namespace {
constexpr float TwoPi = 6.2831855f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticPhase = ElasticPeriod / 4.0f;
}  // namespace

float EasingFunction::EaseInQuad(float start, float end, float value) {
    const float d = end - start;
    return d * value * value + start;
}

float EasingFunction::EaseOutQuad(float start, float end, float value) {
    const float d = end - start;
    return start - d * value * (value - 2.0f);
}

// Two parabolas that meet halfway. From 0 to 1, progress 0.25 gives 0.125, 0.5 gives 0.5 from the
// second branch, and 0.75 gives 0.875.
float EasingFunction::EaseInOutQuad(float start, float end, float value) {
    const float d = end - start;
    float w = value * 2.0f;
    if (w < 1.0f) {
        return 0.5f * d * w * w + start;
    }
    w -= 1.0f;
    return -0.5f * d * (w * (w - 2.0f) - 1.0f) + start;
}

float EasingFunction::EaseOutExpo(float start, float end, float value) {
    const float d = end - start;
    return d * (1.0f - std::pow(2.0f, -10.0f * value)) + start;
}

float EasingFunction::EaseOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.0f) {
        return start;
    }
    // The formula alone would finish about 0.0005 of the distance beyond the end, as the decaying
    // wave has not quite died out at 1.
    if (value == 1.0f) {
        return start + d;
    }
    return d * std::pow(2.0f, -10.0f * value) * std::sin((value - ElasticPhase) * TwoPi / ElasticPeriod) + d +
           start;
}

}  // namespace Mellop::Core
