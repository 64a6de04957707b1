#pragma once
// An authored curve: keyframes joined by cubic Hermite segments, constant before the first key
// and after the last. Time and value are whatever the user says (seconds and a scale, usually).
// A key's tangents are slopes (value per time unit); an infinite tangent makes a step.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Mellop::Platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time here.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the first and the last key (0 for an empty curve).
    float StartTime() const;
    float EndTime() const;

    // {"keys": [{"time":0,"value":0,"inTangent":0,"outTangent":0}, ...]}; missing members are 0.
    // Throws nlohmann::json::exception on a malformed text, naming what is wrong.
    static AnimationCurve FromJson(const nlohmann::json& json);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Mellop::Platform
