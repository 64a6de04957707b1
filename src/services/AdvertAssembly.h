#pragma once
// The rewarded advert: AdManager over the house adverts, whose full-screen overlay
// (`advertCanvas`, closed by `advertCloseButton`) offers the game's own songs and themes in turn.
// It fills the `advert` slot and the screen controller's advert buttons, and pays through the
// `coinFlight` slot when one is there (so it comes after whatever builds the flight), else into
// the coin inventory at once.
#include "app/Gameplay.h"

namespace Mellop::Core {

class AdService;

class AdvertAssembly {
public:
    static constexpr const char* ObjectName = "Adverts";
    // Over the pages, the pause overlay and the quit question; under the cloud cover.
    static constexpr int AdvertOrder = 50;

    // Needs the content, the screens and the progression store's sides. `service`: a test's own
    // advertising service (it must outlive the scene) instead of the house adverts.
    static void Build(Gameplay& g, AdService* service = nullptr);
};

}  // namespace Mellop::Core
