/*
 * Writes the state of the end screen, the coin flight, the present screen and the high score
 * display into a script's state. The four are independent: each has its own key, which is set on
 * every call, to null when the scene lacks that part. A script can thus look up a key without
 * knowing which scene is loaded.
 */
#include "script/ResultsReport.h"

#include "app/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/TextRenderer.h"
#include "results/CoinAnimation.h"
#include "results/EndScreenStar.h"
#include "results/GameEndScreen.h"
#include "results/HighScoreDisplay.h"
#include "results/PresentScreen.h"

namespace Mellop::Core {
namespace {

// An overlay that does not exist counts as inactive, so the chain in EndScreen simply moves on to
// the next one.
bool Active(const Platform::GameObject* o) {
    return o != nullptr && o->activeSelf();
}

nlohmann::json EndScreen(const GameEndScreen& end) {
    nlohmann::json j;
    j["score"] = end.shownScore();
    j["best"] = end.shownBest();
    j["stars"] = end.stars();
    j["message"] = end.message();
    j["bestShowing"] = end.bestShowing();
    // The order decides when several overlays are active at once: with both the perfect and the
    // complete overlay on, the answer is "perfect". None active gives null.
    j["overlay"] = Active(end.perfectOverlay)    ? nlohmann::json("perfect")
                   : Active(end.completeOverlay) ? nlohmann::json("complete")
                   : Active(end.songsOverlay)    ? nlohmann::json("songs")
                   : Active(end.themesOverlay)   ? nlohmann::json("themes")
                                                 : nlohmann::json(nullptr);
    nlohmann::json targets = nlohmann::json::array();
    nlohmann::json fills = nlohmann::json::array();
    // Both arrays are filled in the same pass, so the same index in targets and fills means the
    // same star.
    for (const EndScreenStar* star : end.endScreenStars) {
        targets.push_back(star->target());
        // A full star reports exactly 1 whatever its fill reads at that moment.
        fills.push_back(star->full() ? 1.0f : star->fill());
    }
    j["targets"] = targets;
    j["fills"] = fills;
    return j;
}

}  // namespace

void ResultsReport::Into(const Gameplay& g, nlohmann::json& state) {
    state["endScreen"] =
        g.results.endScreen != nullptr ? EndScreen(*g.results.endScreen) : nlohmann::json(nullptr);
    if (g.results.coinAnimation != nullptr) {
        state["coinFlight"] = {{"inFlight", g.results.coinAnimation->coinsInFlight()},
                               {"credited", g.results.coinAnimation->credited()},
                               {"running", g.results.coinAnimation->animationRunning()}};
    } else {
        // Null is assigned and not skipped, so a value already in the state under this key is
        // replaced.
        state["coinFlight"] = nullptr;
    }
    if (g.results.presentScreen != nullptr) {
        const PresentScreen& p = *g.results.presentScreen;
        state["present"] = {{"open", p.screenActive()},
                            {"coin", p.coinCounts().coin},
                            {"adCoin", p.coinCounts().adCoin},
                            {"reward", p.reward()}};
    } else {
        state["present"] = nullptr;
    }
    // The title, difficulty and best score are read from the display's text objects, whether or
    // not the display is shown; the shown key tells the two cases apart.
    if (g.results.highScoreDisplay != nullptr) {
        const HighScoreDisplay& d = *g.results.highScoreDisplay;
        state["highScore"] = {{"shown", d.shown()},
                              {"title", d.trackNameText->text},
                              {"difficulty", d.difficultyText->text},
                              {"best", d.scoreText->text},
                              {"stars", d.starsShown()}};
    } else {
        state["highScore"] = nullptr;
    }
}

}  // namespace Mellop::Core
