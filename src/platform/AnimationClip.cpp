/*
 * Works out how long a clip lasts and reads one from JSON, where each track found is parsed by
 * AnimationCurve and the others stay empty.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Mellop::Platform {

float AnimationClip::Duration() const {
    if (length > 0.0f) {
        return length;
    }
    // Starting from 0 keeps the result from going negative; a track without keys also counts as 0.
    float end = 0.0f;
    for (const AnimationCurve* c : {&positionX, &positionY, &scaleX, &scaleY, &rotation, &alpha}) {
        end = std::max(end, c->EndTime());
    }
    return end;
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& json) {
    AnimationClip clip;
    clip.length = json.value("length", 0.0f);
    clip.loop = json.value("loop", false);
    // The pointers lead into the local `clip`, so the loop fills its tracks in place before it is
    // returned.
    const std::pair<const char*, AnimationCurve*> tracks[] = {
        {"positionX", &clip.positionX}, {"positionY", &clip.positionY}, {"scaleX", &clip.scaleX},
        {"scaleY", &clip.scaleY},       {"rotation", &clip.rotation},   {"alpha", &clip.alpha},
    };
    for (const auto& [name, curve] : tracks) {
        if (json.contains(name)) {
            *curve = AnimationCurve::FromJson(json.at(name));
        }
    }
    return clip;
}

}  // namespace Mellop::Platform
