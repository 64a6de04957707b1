#include "app/GameplayScene.h"

#include <stdexcept>

#include "app/AdvertAssembly.h"
#include "app/AudioSyncAssembly.h"
#include "app/ContentAssembly.h"
#include "app/DecorationsAssembly.h"
#include "app/EventBadgesAssembly.h"
#include "app/HudAssembly.h"
#include "app/LeaderboardAssembly.h"
#include "app/MusicAssembly.h"
#include "app/PagesAssembly.h"
#include "app/PlayfieldAssembly.h"
#include "app/ProgressAssembly.h"
#include "app/ResultsAssembly.h"
#include "app/RoundRulesAssembly.h"
#include "app/ScreensAssembly.h"
#include "app/ServicesAssembly.h"
#include "app/SoundsAssembly.h"
#include "app/ViewAssembly.h"
#include "core/GameManager.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioDevice.h"
#include "platform/ContentRoot.h"
#include "platform/Localization.h"

namespace Mellop::Core {

Gameplay GameplayScene::Build(Platform::Scene& scene, const GameplayOptions& options) {
    if (options.audio == nullptr) {
        throw std::invalid_argument("GameplayScene::Build needs a sound output");
    }
    GameManager::IsPaused = false;
    // The app starts here: no progression store is left from before.
    SaveSystem::Init();
    Platform::Localization::LoadTables(Platform::ContentRoot::Resolve("localization"));

    Gameplay g(scene);
    g.mixer = &options.audio->mixer();
    ContentAssembly::Build(g, options);
    ViewAssembly::Build(g);
    RoundRulesAssembly::Build(g);
    MusicAssembly::Build(g);
    SoundsAssembly::Build(g);
    // The services come before the playfield: the catchables unlock achievements through them.
    ServicesAssembly::Build(g, options);
    // The screens come before the playfield: the touch manager and the catcher listen to them.
    ScreensAssembly::Build(g);
    HudAssembly::Build(g);
    AudioSyncAssembly::Build(g, options);
    PlayfieldAssembly::Build(g);
    DecorationsAssembly::Build(g);
    ContentAssembly::CheckTemplates(g);
    ProgressAssembly::Build(g);
    ResultsAssembly::Build(g);
    // The pages' gifts fly through the results' coin flight.
    PagesAssembly::Build(g);
    // The advert pays through the coin flight, so it comes after whatever builds one.
    AdvertAssembly::Build(g, options.adverts);
    LeaderboardAssembly::Build(g);
    EventBadgesAssembly::Build(g);
    return g;
}

}  // namespace Mellop::Core
