#pragma once
// Bobs a face on every beat, swinging to the other side at each beat: the catcher's sway at single
// speed. Without setStartPos the face bobs about its parent's origin.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class MusicBeatT;

class FaceDancer : public Platform::Component {
public:
    Platform::Transform* _faceTransform = nullptr;  // defaults to its own transform
    Platform::Vector2 danceAmount{0.17f, -0.17f};   // world units at the curve's value 1
    Platform::AnimationCurve danceCurve;
    bool setStartPos = false;

    float beatT = 0.0f;
    float danceDir = -1.0f;
    Platform::Vector2 dancePos;
    Platform::Vector2 startPos;

    // Wired when the scene is built.
    const MusicBeatT* beat = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace Mellop::Core
