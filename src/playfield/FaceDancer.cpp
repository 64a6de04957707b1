/*
 * Shifts the beat phase by half a beat, reads the curve at that phase and offsets the face from
 * startPos by the result.
 */
#include "playfield/FaceDancer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "music/MusicBeatT.h"
#include "platform/Transform.h"

namespace Mellop::Core {

void FaceDancer::Awake() {
    if (beat == nullptr) {
        throw std::logic_error("FaceDancer needs the beat phases wired");
    }
    if (_faceTransform == nullptr) {
        _faceTransform = &transform();
    }
    if (setStartPos) {
        startPos = _faceTransform->localPosition().xy();
    }
}

void FaceDancer::Update() {
    // Phase 0 becomes 0.5 and phase 0.5 wraps to 0, so the side changes half way between beats.
    const float shifted = beat->GetBeatT(BeatSpeed::Single, false) + 0.5f;
    const float x = std::clamp(shifted - std::floor(shifted), 0.0f, 1.0f);
    // The shifted phase drops below the stored one when it wraps.
    if (x < beatT) {
        danceDir = -danceDir;
    }
    beatT = x;
    const float v = danceCurve.Evaluate(beatT);
    dancePos = {v * danceAmount.x * danceDir, v * danceAmount.y};
    const Platform::Vector2 position = startPos + dancePos;
    _faceTransform->SetLocalPosition({position.x, position.y, 0.0f});
}

}  // namespace Mellop::Core
