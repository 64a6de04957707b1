#include "app/ScreensStep.h"

#include <stdexcept>

#include "app/GameplayContent.h"
#include "core/GameManager.h"
#include "persistence/SaveSystem.h"
#include "results/CoinCounterLayout.h"
#include "ui/ScreensAssembly.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void ScreensStep::Build(Gameplay& g) {
    if (g.manager == nullptr || g.session == nullptr || g.music.manager == nullptr || g.sprites == nullptr ||
        g.registry == nullptr) {
        throw std::logic_error("ScreensAssembly needs the content, the round rules and the music");
    }
    const ScreensNeeds needs{
        .scene = g.scene,
        .registry = *g.registry,
        .sprites = *g.sprites,
        .manager = *g.manager,
        .session = *g.session,
        .music = *g.music.manager,
        // The counter is the results' part, on the screens' canvas.
        .coinCounter =
            [&g](ScreenParts& parts, UiScreen& canvas) {
                g.coinCounter = &CoinCounterLayout::Build(parts, canvas, g.inventory);
            },
        // The store is spawned last, by the scene's persistent objects; the notice asks it once it
        // is there.
        .saveProblem = [content = g.content]() -> const SaveProblem* {
            const SaveSystem* store = content->saveSystem;
            return store != nullptr && store->initiated() ? &store->Problem() : nullptr;
        },
        .progress = g.progress,
        .inventory = g.inventory,
        .haptics = g.haptics,
        .openLink = g.openLink,
    };
    const ScreensParts parts = ScreensAssembly::Build(needs);
    g.ui = parts;

    // The controller and the cloud cover are the round rules' screens and transition, and the
    // controller the playfield's gameplay screen.
    g.screenController = g.ui.screens;
    g.gameplayScreen = g.ui.screens;
    g.manager->screens = g.ui.screens;
    g.transition = g.ui.cloudCover;
    g.manager->screenTransition = g.ui.cloudCover;
}

}  // namespace Mellop::Core
