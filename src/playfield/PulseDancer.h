#pragma once
// Pulses an object's size once per two-beat interval, up to 1.2 times its own size along the game
// data's dance curve. With startOnLoop 1 it stands still in the first round of the first game with
// a song (after start-up or a song change) and pulses from its second round on; in later games with
// the same song it pulses from the first round.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class MusicBeatT;
class MusicRounds;

class PulseDancer : public Platform::Component {
public:
    Platform::Transform* _danceTransform = nullptr;  // its own transform
    Platform::AnimationCurve danceCurve;             // the game data's, taken when created
    Platform::Vector2 startScale;
    Platform::Vector2 endScale;
    float beatT = 0.0f;
    float danceDir = -1.0f;
    Platform::Vector2 danceScale;
    int startOnLoop = 1;

    static constexpr float PulseScale = 1.2f;

    // Wired when the scene is built.
    const MusicBeatT* beat = nullptr;
    const MusicRounds* music = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace Mellop::Core
