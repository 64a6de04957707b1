/*
 * Assembles the HUD from parts earlier steps left in the gameplay record, then stores the result
 * there. The clock comes from the music step, and the playfield step later reads the phrases and
 * the phrase stage, which fixes this step's place between them.
 */
#include "app/HudStep.h"

#include <stdexcept>
#include <utility>

#include "app/GameplayContent.h"
#include "hud/HudAssembly.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void HudStep::Build(Gameplay& g) {
    if (g.content == nullptr || g.clock == nullptr || g.ui.screens == nullptr ||
        g.ui.screens->gameplayCanvas == nullptr || g.session == nullptr || g.settings == nullptr ||
        g.manager == nullptr || g.sprites == nullptr || g.registry == nullptr) {
        throw std::logic_error("HudAssembly needs the content, the round rules and the screens");
    }
    const HudNeeds needs{
        .scene = g.scene,
        .registry = *g.registry,
        .sprites = *g.sprites,
        .session = *g.session,
        .settings = *g.settings,
        .manager = *g.manager,
        .clock = *g.clock,
        .gameplayCanvas = *g.ui.screens->gameplayCanvas,
        .catalogue = g.content->catalogue,
        .haptics = g.haptics,
    };
    HudParts parts = HudAssembly::Build(needs);
    // The playfield's catchables pop the HUD's words.
    g.winPhrase = parts.winPhrase;
    g.losePhrase = parts.losePhrase;
    // Moved last, since the two phrase pointers above are read from parts while it is still whole.
    g.hud = std::move(parts);
}

}  // namespace Mellop::Core
