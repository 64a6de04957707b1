#pragma once
// The energy gauge of the round: a vertical fill that follows the session's energy (0 to 1)
// smoothly, in one of three looks by band (red with the sad face when energy is low, the
// catchable look with the normal face in the middle, the glow with the star face near the top),
// a face marker riding on the fill, three lines at the band limits, and a pop of the fill on
// every change of energy.
//
// Units: HUD canvas units; the fills stand on the bar's bottom edge and grow upwards. The
// displayed energy moves a share clamp01(frame time x SmoothingRate) of the way to the session's
// each frame (a third at 60 fps). A look, once changed, is held at least MinLookHold seconds, so
// that energy hovering at a band limit never makes the bar blink faster than three times a
// second (the flash limit of the game's accessibility rules), whatever the pitch.
#include <cstdint>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class Image;
class RectTransform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameSession;
class GameSettings;

class ScoreBar : public Platform::Component {
public:
    enum class BarState : std::int32_t { Dead = 0, Danger = 1, Normal = 2, Glow = 3 };

    static constexpr float SmoothingRate = 20.0f;  // per second
    static constexpr float FaceDrop = 90.0f;       // the face's centre below the fill's top
    static constexpr float MinLookHold = 0.35f;    // seconds of game time
    static constexpr float ArrivalGap = 1e-4f;     // of energy

    // Wired when the bar is built.
    GameSettings* gameSettings = nullptr;
    GameSession* session = nullptr;
    Platform::RectTransform* _transform = nullptr;
    Platform::Image* catchableImage = nullptr;
    Platform::RectTransform* catchableRect = nullptr;
    Platform::Image* glowImage = nullptr;
    Platform::RectTransform* glowRect = nullptr;
    Platform::Image* redImage = nullptr;
    Platform::RectTransform* redRect = nullptr;
    Platform::Image* faceImage = nullptr;
    Platform::RectTransform* faceRect = nullptr;
    Platform::RectTransform* line1 = nullptr;
    Platform::RectTransform* line2 = nullptr;
    Platform::RectTransform* line3 = nullptr;
    Platform::Sprite faceSprite;
    Platform::Sprite faceSadSprite;
    Platform::Sprite faceStarSprite;
    float lowestEnergy = 0.1f;
    Platform::AnimationCurve scalePopCurve;
    float scalePopDuration = 0.1f;

    // Set up when the bar wakes, then run by it.
    Platform::Vector2 catchableSize;
    Platform::Vector2 glowSize;
    Platform::Vector2 redSize;
    float barHeight = 0.0f;
    float energy = 0.5f;
    Platform::Vector2 initScale{1.0f, 1.0f};
    BarState barState = BarState::Dead;

    static const char* StateName(BarState state);
    // The band of a displayed energy under the settings' limits.
    BarState Band(float displayed) const;
    // The fill drawn: the displayed energy within [lowestEnergy, 1].
    float Fill() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateBar(float deltaTime);
    void SetState(BarState state);

private:
    void Pop();

    float _sinceLookChange = MinLookHold;
    Platform::ListenerId _energyListener = 0;
};

}  // namespace Mellop::Core
