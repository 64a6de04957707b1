#pragma once
// An authored animation: keyframed tracks over the local position (x, y), scale (x, y), rotation
// (degrees about z) and alpha of one object. A track without keys leaves that value alone. The
// clip lasts `length` seconds (the last key of any track when not given); a looping clip starts
// over and never ends.
//
// JSON: {"length": 1.5, "loop": false, "positionX": curve, "positionY": curve, "scaleX": curve,
// "scaleY": curve, "rotation": curve, "alpha": curve}, each curve as AnimationCurve reads it;
// every member may be left out.
#include <nlohmann/json_fwd.hpp>

#include "platform/AnimationCurve.h"

namespace Mellop::Platform {

struct AnimationClip {
    AnimationCurve positionX, positionY;
    AnimationCurve scaleX, scaleY;
    AnimationCurve rotation;
    AnimationCurve alpha;
    float length = 0.0f;
    bool loop = false;

    // The length given, or the time of the last key of any track.
    float Duration() const;
    // Throws nlohmann::json::exception on a malformed text, naming what is wrong.
    static AnimationClip FromJson(const nlohmann::json& json);
};

}  // namespace Mellop::Platform
