#pragma once
// A score on the HUD: in its first role the running score of the round, which pops on every
// change and shows the theme's catchable as its icon; in its second (isHighScoreDisplay) the best
// score of the current song at its selected difficulty, taken at every new game and following the
// running score once that reaches it (it never pops). Numbers are written "n0" in the current
// language ("12,345"; "12.345" in German).
#include <functional>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class GameSession;
class SpriteSource;

class ScoreDisplay : public Platform::Component {
public:
    // Wired when the display is built.
    Platform::RectTransform* scalePopRect = nullptr;
    Platform::Image* scoreIcon = nullptr;
    Platform::TextLabel* scoreText = nullptr;
    Platform::AnimationCurve scalePopCurve;
    float scalePopDuration = 0.1f;
    bool isHighScoreDisplay = false;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    // The live score's icon art (the themes' catchables); the best score's source (the store's
    // best for the current song at its selected difficulty, 0 without a record).
    SpriteSource* sprites = nullptr;
    std::function<int()> currentTrackHighScore;

    Platform::Vector2 initScale{1.0f, 1.0f};
    int highScore = 0;

    void Awake() override;
    void OnDestroy() override;

    void OnScoreChange();
    void OnNewGame();
    void OnThemeChange();

private:
    Platform::ListenerId scoreListener_ = 0;
    Platform::ListenerId gameListener_ = 0;
};

}  // namespace Mellop::Core
