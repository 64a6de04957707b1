#include "app/GameplayScene.h"

#include <stdexcept>

#include "app/AdvertStep.h"
#include "app/AudioSyncStep.h"
#include "app/ContentAssembly.h"
#include "app/DecorationsStep.h"
#include "app/EventBadgesStep.h"
#include "app/GhostStep.h"
#include "app/HudStep.h"
#include "app/LeaderboardStep.h"
#include "app/MusicStep.h"
#include "app/PagesStep.h"
#include "app/PlayfieldStep.h"
#include "app/PracticeStep.h"
#include "app/ProgressStep.h"
#include "app/ReplayStep.h"
#include "app/ResultsStep.h"
#include "app/RoundRulesAssembly.h"
#include "app/ScreensStep.h"
#include "app/ServicesStep.h"
#include "app/SoundsStep.h"
#include "app/ViewStep.h"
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
    ViewStep::Build(g);
    RoundRulesAssembly::Build(g);
    MusicStep::Build(g);
    SoundsStep::Build(g);
    // The services come before the playfield: the catchables unlock achievements through them.
    ServicesStep::Build(g, options);
    // The screens come before the playfield: the touch manager and the catcher listen to them.
    ScreensStep::Build(g);
    HudStep::Build(g);
    AudioSyncStep::Build(g, options);
    PlayfieldStep::Build(g);
    DecorationsStep::Build(g);
    ContentAssembly::CheckTemplates(g);
    ProgressStep::Build(g);
    ResultsStep::Build(g);
    // The pages' gifts fly through the results' coin flight.
    PagesStep::Build(g);
    // The advert pays through the coin flight, so it comes after whatever builds one.
    AdvertStep::Build(g, options.adverts);
    LeaderboardStep::Build(g);
    PracticeStep::Build(g);
    EventBadgesStep::Build(g);
    ReplayStep::Build(g, options);
    GhostStep::Build(g, options);
    return g;
}

}  // namespace Mellop::Core
