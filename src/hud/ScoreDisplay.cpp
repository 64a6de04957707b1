/*
 * Keeps one score label current by events alone, with no work per frame. Awake checks the wiring,
 * takes the rest scale for the pop and subscribes: both roles hear score changes, and the second
 * listener sits on new games for the best score or on theme changes for the running one.
 */
#include "hud/ScoreDisplay.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameTheme.h"
#include "core/SpriteSource.h"
#include "hud/ScalePop.h"
#include "platform/Image.h"
#include "platform/NumberFormat.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void ScoreDisplay::Awake() {
    if (scalePopRect == nullptr || scoreText == nullptr || session == nullptr || manager == nullptr ||
        (isHighScoreDisplay && !currentTrackHighScore)) {
        throw std::logic_error(
            "ScoreDisplay needs its element, text, session, manager and, for the best, a source");
    }
    if (scalePopCurve.empty()) {
        scalePopCurve = ScalePop::DefaultCurve();
    }
    const Platform::Vector3 scale = scalePopRect->localScale();
    initScale = {scale.x, scale.y};
    scoreListener_ = session->OnScoreChange.Add([this] { OnScoreChange(); });
    if (isHighScoreDisplay) {
        gameListener_ = manager->OnNewGame.Add([this] { OnNewGame(); });
    } else {
        gameListener_ = manager->OnThemeChange.Add([this] { OnThemeChange(); });
        scoreText->SetText("0");
        OnThemeChange();
    }
}

void ScoreDisplay::OnDestroy() {
    // The flag picks the second event here just as in Awake, so it must not change in between, or
    // the listener would stay behind.
    session->OnScoreChange.Remove(scoreListener_);
    (isHighScoreDisplay ? manager->OnNewGame : manager->OnThemeChange).Remove(gameListener_);
}

void ScoreDisplay::OnScoreChange() {
    const int s = session->score;
    // With a best of 500, a score of 480 leaves the label alone and 510 is written. highScore
    // itself is only taken again at the next new game.
    if (isHighScoreDisplay && s < highScore) {
        return;
    }
    scoreText->SetText(Platform::NumberFormat::N0(s));
    if (!isHighScoreDisplay) {
        StartSequence(ScalePop::Run(*scalePopRect, initScale, scalePopCurve, scalePopDuration, time()));
    }
}

void ScoreDisplay::OnNewGame() {
    highScore = currentTrackHighScore();
    scoreText->SetText(Platform::NumberFormat::N0(highScore));
}

void ScoreDisplay::OnThemeChange() {
    const GameTheme* theme = GameManager::Theme();
    // Awake does not insist on an icon or its sprites; lacking these or a theme, the icon is left
    // as it was.
    if (scoreIcon == nullptr || sprites == nullptr || theme == nullptr) {
        return;
    }
    scoreIcon->sprite = sprites->Get(theme->catchableBody);
}

}  // namespace Mellop::Core
