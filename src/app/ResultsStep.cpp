/*
 * Hands the parts of the gameplay scene to ResultsAssembly and stores what it returns back in the
 * Gameplay. Build has to run after the steps that fill the required pointers, and Close later
 * works on the coin animation that Build stored.
 */
#include "app/ResultsStep.h"

#include <stdexcept>

#include "results/CoinAnimation.h"
#include "results/CoinDisplay.h"
#include "results/ResultsAssembly.h"

namespace Mellop::Core {

void ResultsStep::Build(Gameplay& g) {
    // The pointers dereferenced below are all tested here first, so a wrong step order throws
    // instead of dereferencing null. Haptics, beat, cloud and catcher are handed on as pointers
    // and are not tested.
    if (g.content == nullptr || g.registry == nullptr || g.ui.screens == nullptr || g.session == nullptr ||
        g.manager == nullptr || g.music.manager == nullptr || g.persistence.saveSystem == nullptr ||
        g.inventory == nullptr || g.sprites == nullptr || g.clips == nullptr || g.mixer == nullptr) {
        throw std::logic_error(
            "ResultsAssembly needs the content, the round rules, the screens and the store");
    }
    const ResultsParts made = ResultsAssembly::Build({.scene = g.scene,
                                                      .mixer = *g.mixer,
                                                      .registry = *g.registry,
                                                      .sprites = *g.sprites,
                                                      .clips = *g.clips,
                                                      .screens = *g.ui.screens,
                                                      .session = *g.session,
                                                      .manager = *g.manager,
                                                      .music = *g.music.manager,
                                                      .saveSystem = *g.persistence.saveSystem,
                                                      .inventory = *g.inventory,
                                                      .haptics = g.haptics,
                                                      .beat = g.beat,
                                                      .cloud = g.services.cloud,
                                                      .catcher = g.playfield.catcher,
                                                      .area = g.playfieldArea});
    g.results = made;
    // The coin animation is reachable from three places: g.results, which Close uses,
    // g.coinFlight, and the counter when there is one. ScreensStep sets g.coinCounter, so the
    // screens must be built before this for the counter to be linked.
    g.coinFlight = made.coinAnimation;
    // The flight's coins are in the balance before they land; the counter counts them up.
    if (g.coinCounter != nullptr) {
        g.coinCounter->flight = made.coinAnimation;
    }
}

void ResultsStep::Close(Gameplay& g) {
    ResultsAssembly::Close(g.results.coinAnimation);
}

}  // namespace Mellop::Core
