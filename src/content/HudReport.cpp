/*
 * Gathers the HUD's shown texts and the energy bar's fill, state name and face sprite into one
 * JSON object. While the bar or either score display is missing, the result is JSON null, not a
 * partial object.
 */
#include "content/HudReport.h"

#include "content/Gameplay.h"
#include "hud/ScoreBar.h"
#include "hud/ScoreDisplay.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

nlohmann::json HudReport::Read(const Gameplay& game) {
    if (game.scoreBar == nullptr || game.scoreDisplay == nullptr || game.bestDisplay == nullptr) {
        return nullptr;
    }
    nlohmann::json hud;
    hud["score"] = game.scoreDisplay->scoreText->text();
    hud["best"] = game.bestDisplay->scoreText->text();
    const ScoreBar& bar = *game.scoreBar;
    hud["bar"] = {{"fill", bar.Fill()},
                  {"look", ScoreBar::StateName(bar.barState)},
                  {"face", bar.faceImage->sprite.name()}};
    return hud;
}

}  // namespace Mellop::Core
