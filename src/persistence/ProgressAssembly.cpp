#include "persistence/ProgressAssembly.h"

#include <memory>
#include <stdexcept>

#include "core/GameSettings.h"
#include "core/PersistentObjects.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/LocalDate.h"
#include "platform/Scene.h"

namespace Mellop::Core {

ProgressParts ProgressAssembly::Build(const ProgressNeeds& needs) {
    MusicClock* music = &needs.music;
    GameSettings* settings = &needs.settings;
    CoinInventory* inventory = &needs.inventory;
    // The template outlives this call (PersistentObjects keeps it), so the store it spawns is kept
    // where both can reach it.
    auto spawned = std::make_shared<SaveSystem*>(nullptr);
    needs.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        auto& persistent = o.AddComponent<PersistentObjects>();
        persistent.saveSystem = Platform::Template(
            StoreName, [music, settings, inventory, spawned, told = needs.spawned](Platform::GameObject& s) {
                auto& store = s.AddComponent<SaveSystem>();
                store.music = music;
                store.settings = settings;
                store.localTime = &Platform::LocalDate::Now;
                store.inventory = inventory;
                // The catcher reads the sensitivity from the settings every frame.
                store.OnProgressChanged().Add(
                    [settings, &store] { settings->touchMultiplier = store.TouchMultiplier(); });
                if (told) {
                    told(store);
                }
                *spawned = &store;
            });
    });
    if (*spawned == nullptr) {
        throw std::logic_error("The progression store was not spawned");
    }
    return {*spawned};
}

}  // namespace Mellop::Core
