#include "app/HudStep.h"

#include <stdexcept>
#include <utility>

#include "app/GameplayContent.h"
#include "hud/HudAssembly.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void HudStep::Build(Gameplay& g) {
    if (g.content == nullptr || g.clock == nullptr || g.screens == nullptr ||
        g.screens->gameplayCanvas == nullptr || g.session == nullptr || g.settings == nullptr ||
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
        .gameplayCanvas = *g.screens->gameplayCanvas,
        .catalogue = g.content->catalogue,
        .haptics = g.haptics,
    };
    HudParts parts = HudAssembly::Build(needs);
    g.scoreBar = parts.scoreBar;
    g.scoreDisplay = parts.scoreDisplay;
    g.bestDisplay = parts.bestDisplay;
    g.perfectDisplay = parts.perfectDisplay;
    g.levelDisplay = parts.levelDisplay;
    g.progressBar = parts.progressBar;
    g.animations = parts.animations;
    g.phraseStage = parts.phraseStage;
    g.winPhrase = std::move(parts.winPhrase);
    g.losePhrase = std::move(parts.losePhrase);
}

}  // namespace Mellop::Core
