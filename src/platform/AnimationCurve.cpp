/*
 * Holds keyframes in time order and interpolates between them with cubic Hermite segments. The
 * constructor sorts, and the evaluation, start and end times all rely on that order; FromJson,
 * Linear and Constant build their curves through it.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Mellop::Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given, which decides the value on either
    // side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Finds the first key later than `time`. The returns above have dealt with both ends, so a
    // time strictly between them has a key on each side.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    // An infinite tangent on either side makes the segment a step that holds the earlier value
    // until the next key.
    if (dt <= 0.0f || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt below.
    // Keys (0, 0) and (2, 10) with flat tangents at time 0.5 give s = 0.25, h01 = 0.15625 and a
    // value of 1.5625.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::StartTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float AnimationCurve::EndTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
    std::vector<Keyframe> keys;
    for (const nlohmann::json& k : json.at("keys")) {
        Keyframe key;
        key.time = k.value("time", 0.0f);
        key.value = k.value("value", 0.0f);
        key.inTangent = k.value("inTangent", 0.0f);
        key.outTangent = k.value("outTangent", 0.0f);
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both ends reduce the cubic to a straight line; equal times would divide by
    // zero, so they take slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

}  // namespace Mellop::Platform
