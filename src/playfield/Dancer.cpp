/*
 * Records the resting pose in Awake, then has Update rebuild the whole pose from it each frame, so
 * no drift builds up. One eased factor k drives scale, tilt and travel together: 0 is the resting
 * pose, 1 the peak.
 */
#include "playfield/Dancer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "music/MusicBeatT.h"
#include "platform/Transform.h"

namespace Mellop::Core {

float Dancer::ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so a negative one is first lifted by 360. From 0 to
    // 200 gives 200 and returns -160; from 0 to -200 gives 160.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d > 180.0f ? d - 360.0f : d;
}

void Dancer::Awake() {
    if (beat == nullptr) {
        throw std::logic_error("Dancer needs the beat phases wired");
    }
    if (_danceTransform == nullptr) {
        _danceTransform = &transform();
    }
    danceDir = static_cast<float>(dir);
    startRotation = _danceTransform->localRotation();
    endRotation = danceRotationAmount;
    startPos = _danceTransform->localPosition().xy();
    const Platform::Vector3 scale = _danceTransform->localScale();
    startScale = {scale.x, scale.y};
    endScale = startScale * danceScaleAmount;
}

void Dancer::Update() {
    const float a = beat->GetBeatT(BeatSpeed::Double, false);
    if (a < loopT) {
        danceDir = -danceDir;  // a new interval: the other side
    }
    const float b = beat->GetBeatT(BeatSpeed::Double, true);
    // Stored only after the comparison above, which needs the previous frame's phase.
    loopT = a;
    beatT = b;
    // Rises fast and flattens at the top: b = 0.5 gives 0.75, b = 1 gives 1.
    const float k = std::clamp(2.0f * b - b * b, 0.0f, 1.0f);

    danceScale = startScale + (endScale - startScale) * k;
    _danceTransform->SetLocalScale({danceScale.x, danceScale.y, 0.0f});

    const float target = startRotation + (danceDir > 0.0f ? endRotation : -endRotation);
    rotation.z = startRotation + ShortestTurn(startRotation, target) * k;
    _danceTransform->SetLocalRotation(rotation.z);

    const Platform::Vector2 offset{danceMoveAmount.x * danceDir, danceMoveAmount.y};
    const Platform::Vector2 position = startPos + offset * k;
    _danceTransform->SetLocalPosition({position.x, position.y, 0.0f});
}

}  // namespace Mellop::Core
