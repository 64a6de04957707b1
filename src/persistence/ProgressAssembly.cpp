#include "persistence/ProgressAssembly.h"

#include <stdexcept>

#include "app/GameplayContent.h"
#include "core/GameSettings.h"
#include "core/PersistentObjects.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/LocalDate.h"
#include "platform/Scene.h"
#include "ui/FirstGameHint.h"

namespace Mellop::Core {

void ProgressAssembly::Build(Gameplay& g) {
    if (g.content == nullptr || g.music == nullptr || g.settings == nullptr) {
        throw std::logic_error("ProgressAssembly needs the shared content, the round rules and the music");
    }
    GameplayContent& content = *g.content;
    MusicManager* music = g.music;
    GameSettings* settings = g.settings;
    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        auto& persistent = o.AddComponent<PersistentObjects>();
        persistent.saveSystem =
            Platform::Template(StoreName, [&content, music, settings](Platform::GameObject& s) {
                auto& store = s.AddComponent<SaveSystem>();
                store.music = music;
                store.settings = settings;
                store.localTime = &Platform::LocalDate::Now;
                store.inventory = &content.inventory;
                // The catcher reads the sensitivity from the settings every frame.
                store.OnProgressChanged().Add(
                    [settings, &store] { settings->touchMultiplier = store.TouchMultiplier(); });
                content.chosen.store = &store;
                content.saveSystem = &store;
            });
    });
    if (content.saveSystem == nullptr) {
        throw std::logic_error("The progression store was not spawned");
    }
    g.saveSystem = content.saveSystem;
    if (g.firstGameHint != nullptr) {
        g.firstGameHint->save = &g.saveSystem->saveData;
    }
}

}  // namespace Mellop::Core
