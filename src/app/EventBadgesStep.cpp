/*
 * Hands the recorded screens, sprites, remote configuration and progress links to the event
 * badges' assembly, and throws std::logic_error first when the screens, their home canvas or the
 * sprites are not there yet.
 */
#include "app/EventBadgesStep.h"

#include <stdexcept>

#include "services/EventBadgesAssembly.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void EventBadgesStep::Build(Gameplay& g) {
    if (g.ui.screens == nullptr || g.ui.screens->homeCanvas == nullptr || g.sprites == nullptr) {
        throw std::logic_error("EventBadgesAssembly needs the screens");
    }
    EventBadgesAssembly::Build({
        .screens = *g.ui.screens,
        .sprites = *g.sprites,
        .remoteConfig = g.services.remoteConfig,
        .progress = g.progress,
        .gameplayScreen = g.gameplayScreen,
        .playerProgress = g.playerProgress,
    });
}

}  // namespace Mellop::Core
