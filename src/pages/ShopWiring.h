#pragma once
// What the songs page and the themes page both sell through, wired the same way into either: the
// store and the coins, the coin flight of the gifts, the round's manager, the screens they go back
// to, the content's records and sounds, the advert offer's pop and the achievements.
#include "core/MasterManager.h"
#include "pages/PagesAssembly.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

class ShopWiring {
public:
    template <typename Page>
    static void Wire(Page& page, const PagesNeeds& needs) {
        page.progress = &needs.progress;
        page.inventory = &needs.inventory;
        page.coinFlight = needs.coinFlight;
        page.manager = &needs.manager;
        page.screens = &needs.screens;
        page.gameData = &needs.registry.gameData;
        page.sounds = &needs.registry.audioReferences;
        page.animations = needs.animations;
        page.achievements = needs.achievements;
    }
};

}  // namespace Mellop::Core
