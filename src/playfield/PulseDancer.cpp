/*
 * Turns the beat phase into a size each frame: Awake fixes the two end sizes, Update blends
 * between them by the curve. beatT carries the last phase over to the next frame.
 */
#include "playfield/PulseDancer.h"

#include <algorithm>
#include <stdexcept>

#include "core/MasterManager.h"
#include "music/MusicBeatT.h"
#include "platform/Transform.h"
#include "playfield/MusicRounds.h"

namespace Mellop::Core {

void PulseDancer::Awake() {
    if (beat == nullptr || music == nullptr) {
        throw std::logic_error("PulseDancer needs the beat phases and the music wired");
    }
    _danceTransform = &transform();
    const Platform::Vector3 scale = _danceTransform->localScale();
    startScale = {scale.x, scale.y};
    endScale = startScale * PulseScale;
    danceCurve = MasterManager::GameData().danceCurve;
}

void PulseDancer::Update() {
    if (music->Loop() < startOnLoop && music->Plays() == 0) {
        return;
    }
    const float x = beat->GetBeatT(BeatSpeed::Double, false);
    // A phase lower than the last one, say 0.03 after 0.98, means a new interval has begun.
    if (x < beatT) {
        danceDir = -danceDir;
    }
    beatT = x;
    // The clamp holds the size between the two ends even where the curve overshoots; a curve value
    // of 0.5 turns 2 into 2.2.
    danceScale = startScale + (endScale - startScale) * std::clamp(danceCurve.Evaluate(x), 0.0f, 1.0f);
    _danceTransform->SetLocalScale({danceScale.x, danceScale.y, 0.0f});
}

}  // namespace Mellop::Core
