/*
 * Builds the pages from the screens, store, music and HUD, and records them for the ghost and
 * practice steps, which look up the settings and songs pages there.
 */
#include "app/PagesStep.h"

#include <stdexcept>

#include "pages/PagesAssembly.h"

namespace Mellop::Core {

void PagesStep::Build(Gameplay& g) {
    if (g.ui.screens == nullptr || g.registry == nullptr || g.playerProgress == nullptr ||
        g.inventory == nullptr || g.manager == nullptr || g.music.manager == nullptr ||
        g.settings == nullptr || g.sprites == nullptr) {
        throw std::logic_error(
            "PagesAssembly needs the screens, the store, the coins, the round rules and the music");
    }
    // Here progress is g.playerProgress, not the g.progress that the music and leaderboard steps
    // pass. The HUD's animations are null unless the HUD was built first.
    const PagesParts parts = PagesAssembly::Build({
        .screens = *g.ui.screens,
        .registry = *g.registry,
        .sprites = *g.sprites,
        .progress = *g.playerProgress,
        .inventory = *g.inventory,
        .manager = *g.manager,
        .music = *g.music.manager,
        .settings = *g.settings,
        .haptics = g.haptics,
        .coinFlight = g.coinFlight,
        .clips = g.clips,
        .animations = g.hud.animations,
        .achievements = g.achievements,
    });
    g.pages = parts;
}

}  // namespace Mellop::Core
