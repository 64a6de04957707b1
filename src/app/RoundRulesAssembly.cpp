/*
 * Creates the manager, session and settings objects, tunes them from the content if asked, then
 * links them to each other and to the drop patterns. Slots of the Gameplay are copied as they are
 * now; a part made later must be assigned to the manager by its own step, as ScreensStep does with
 * the screens.
 */
#include "app/RoundRulesAssembly.h"

#include <memory>
#include <stdexcept>

#include "app/GameplayContent.h"
#include "content/ContentLoader.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void RoundRulesAssembly::Build(Gameplay& g) {
    if (g.content == nullptr) {
        throw std::logic_error("RoundRulesAssembly needs the shared content first");
    }
    // None of the three reads another before its first frame, so they are wired once all exist.
    g.scene.Create(ManagerName, [&](Platform::GameObject& o) {
        g.manager = &o.AddComponent<GameManager>();
        g.manager->screenTransition = g.transition;
        g.manager->sounds = g.sounds;
        g.manager->scenery = g.scenery;
        g.manager->saveSystem = g.progress;
        g.manager->playerInventory = g.inventory;
        g.manager->music = g.clock;
        g.manager->pooledCatchables = g.catchables;
        g.manager->gameArea = g.playfieldArea;
        g.manager->screens = g.screenController;
    });
    g.scene.Create(SessionName, [&](Platform::GameObject& o) {
        g.session = &o.AddComponent<GameSession>();
        // The manager already exists here; its link back to the session has to wait until after
        // this object is created.
        g.session->gameManager = g.manager;
        g.session->saveSystem = g.progress;
        g.session->sounds = g.sounds;
        g.session->haptics = g.haptics;
        g.session->effects = g.effects;
        g.session->music = g.clock;
        g.session->practice = g.practice;
    });
    ContentLoader tuning(Platform::ContentRoot::Path());
    g.scene.Create(SettingsName, [&](Platform::GameObject& o) {
        g.settings = &o.AddComponent<GameSettings>();
        if (g.tuneFromContent) {
            tuning.LoadGameSettings(*g.settings);
        }
    });
    // Round tuning writes to both manager and session, so it runs once both exist. The loader
    // collects its own problems, which are copied to g.problems; that pointer must be set if there
    // are any.
    if (g.tuneFromContent) {
        tuning.LoadRoundTuning(*g.manager, *g.session);
        for (const ContentProblem& p : tuning.problems().All()) {
            g.problems->Add(p.file, p.field, p.message);
        }
    }
    g.manager->session = g.session;
    g.manager->settings = g.settings;
    g.session->gameSettings = g.settings;
    // The patterns are built on the session's flipSequence, so the session comes first. The
    // content owns them, and g and the manager only borrow the pointer.
    g.content->dropPatterns = std::make_unique<DropPatterns>(g.session->flipSequence);
    g.dropPatterns = g.content->dropPatterns.get();
    g.manager->dropPatterns = g.dropPatterns;
}

}  // namespace Mellop::Core
