#include "app/ResultsStep.h"

#include <stdexcept>

#include "results/CoinAnimation.h"
#include "results/ResultsAssembly.h"

namespace Mellop::Core {

void ResultsStep::Build(Gameplay& g) {
    if (g.content == nullptr || g.registry == nullptr || g.screens == nullptr || g.session == nullptr ||
        g.manager == nullptr || g.music == nullptr || g.saveSystem == nullptr || g.inventory == nullptr ||
        g.sprites == nullptr || g.clips == nullptr || g.mixer == nullptr) {
        throw std::logic_error(
            "ResultsAssembly needs the content, the round rules, the screens and the store");
    }
    const ResultsParts made = ResultsAssembly::Build({.scene = g.scene,
                                                      .mixer = *g.mixer,
                                                      .registry = *g.registry,
                                                      .sprites = *g.sprites,
                                                      .clips = *g.clips,
                                                      .screens = *g.screens,
                                                      .session = *g.session,
                                                      .manager = *g.manager,
                                                      .music = *g.music,
                                                      .saveSystem = *g.saveSystem,
                                                      .inventory = *g.inventory,
                                                      .haptics = g.haptics,
                                                      .beat = g.beat,
                                                      .cloud = g.cloud,
                                                      .catcher = g.catcher});
    g.coinAnimation = made.coinAnimation;
    g.coinFlight = made.coinAnimation;
    g.presentScreen = made.presentScreen;
    g.resultShare = made.resultShare;
    g.endScreen = made.endScreen;
    g.highScoreDisplay = made.highScoreDisplay;
    g.rankButton = made.rankButton;
}

void ResultsStep::Close(Gameplay& g) {
    ResultsAssembly::Close(g.coinAnimation);
}

}  // namespace Mellop::Core
