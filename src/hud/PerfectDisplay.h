#pragma once
// The perfect badge of the HUD: at a new game and at every new round it shows the song's badge
// while the whole song is still perfect (else the round's) with its wording for 2 s of game time;
// the first drop of a round pops it once with its own curve and hides it; every change of score
// pops it with the game data's master curve (also while it is hidden).
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class GameSession;

class PerfectDisplay : public Platform::Component {
public:
    static constexpr float TextTime = 2.0f;  // seconds of game time the wording shows

    // Wired when the display is built.
    Platform::RectTransform* scalePopRect = nullptr;
    Platform::Image* perfectIcon = nullptr;
    Platform::TextLabel* perfectText = nullptr;
    // What shows and hides with the wording: the plate it sits on (none: the label itself).
    Platform::GameObject* textPlate = nullptr;
    Platform::AnimationCurve scalePopCurve;  // the loss of the badge
    float scalePopDuration = 0.1f;
    Platform::Sprite perfectSongSprite;
    Platform::Sprite perfectRoundSprite;
    Platform::AnimationCurve scalePopCurveMaster;  // a change of score (the game data's)
    GameSession* session = nullptr;
    GameManager* manager = nullptr;

    Platform::Vector2 initScale{1.0f, 1.0f};
    bool hasLostPerfect = false;

    void Awake() override;
    void OnDestroy() override;

    void OnNewRound();
    void OnScoreChange();
    void OnDrop();
    bool textShown() const;
    bool iconShown() const;

private:
    Platform::GameObject& Wording() const;
    Platform::Sequence TextSequence();
    Platform::Sequence LossSequence();

    Platform::ListenerId dropListener_ = 0;
    Platform::ListenerId scoreListener_ = 0;
    Platform::ListenerId gameListener_ = 0;
    Platform::ListenerId levelListener_ = 0;
};

}  // namespace Mellop::Core
