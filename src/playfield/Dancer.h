#pragma once
// A decoration that dances to the music: once per two-beat interval it sways sideways, tilts and
// grows, easing out to a peak half way through the interval and back, and it swings to the other
// side at every new interval.
//
// Units: world units for travel, degrees for the tilt (taken the shortest way round, so a tilt of
// 200 degrees leans -160), a factor for the scale at the peak.
#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class MusicBeatT;

class Dancer : public Platform::Component {
public:
    Platform::Transform* _danceTransform = nullptr;  // defaults to its own transform
    int startOnLoop = 0;                             // authored, has no effect
    Platform::Vector2 danceMoveAmount;
    float danceRotationAmount = 0.0f;
    float danceScaleAmount = 1.0f;
    int dir = 1;  // the side of the first sway

    float loopT = 0.0f;
    float beatT = 0.0f;
    float danceDir = 0.0f;
    Platform::Vector2 danceScale{1.0f, 1.0f};
    float startRotation = 0.0f;
    Platform::Vector2 startPos;
    Platform::Vector2 startScale{1.0f, 1.0f};
    Platform::Vector2 endScale{1.0f, 1.0f};
    float endRotation = 0.0f;
    Platform::Vector3 rotation;

    // Wired when the scene is built.
    const MusicBeatT* beat = nullptr;

    // The turn from `from` to `to` the shortest way, in (-180, 180].
    static float ShortestTurn(float from, float to);

    void Awake() override;
    void Update() override;
};

}  // namespace Mellop::Core
