#include "app/AdvertStep.h"

#include <stdexcept>

#include "results/PresentScreen.h"
#include "services/AdManager.h"
#include "services/AdvertAssembly.h"

namespace Mellop::Core {

void AdvertStep::Build(Gameplay& g, AdService* service) {
    if (g.ui.screens == nullptr || g.sprites == nullptr || g.registry == nullptr) {
        throw std::logic_error("AdvertAssembly needs the content and the screens");
    }
    const AdvertParts parts = AdvertAssembly::Build({
        .scene = g.scene,
        .registry = *g.registry,
        .sprites = *g.sprites,
        .screens = *g.ui.screens,
        .haptics = g.haptics,
        .inventory = g.inventory,
        .progress = g.playerProgress,
        .service = service,
    });
    g.adverts = parts;
    g.advert = g.adverts.adManager;
    // A watched advert's coins fly into the counter when the results built a flight.
    g.adverts.adManager->coinFlight = g.coinFlight;
    // The present screen, built before the advert, offers it from now on.
    if (g.results.presentScreen != nullptr) {
        g.results.presentScreen->advert = g.adverts.adManager;
    }
}

}  // namespace Mellop::Core
