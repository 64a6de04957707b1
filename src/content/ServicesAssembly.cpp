/*
 * Creates one scene object with two service components, the cloud services and the remote
 * configuration, wires them and publishes them through g. The round rules, the music and the
 * progression store must exist first, since the cloud component gets pointers to them.
 */
#include "content/ServicesAssembly.h"

#include <stdexcept>

#include "core/MasterManager.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/CloudServices.h"
#include "services/GameConfigManager.h"
#include "services/LocalGameServices.h"
#include "services/RivalBoards.h"

namespace Mellop::Core {

void ServicesAssembly::Build(Gameplay& g, const GameplayOptions& options) {
    if (g.manager == nullptr || g.music == nullptr || g.progress == nullptr) {
        throw std::logic_error("ServicesAssembly needs the round rules, the music and the progression store");
    }
    // Without a registry, the MasterManager's data seeds the rival boards instead.
    const GameData& data = g.registry != nullptr ? g.registry->gameData : MasterManager::GameData();
    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        auto& cloud = o.AddComponent<CloudServices>();
        cloud.services = std::make_unique<LocalGameServices>(
            Platform::FileStorage::PersistentDataPath() / LocalGameServices::FileName,
            RivalBoards::Seed(data));
        cloud.manager = g.manager;
        cloud.music = g.music;
        cloud.progress = g.progress;
        g.cloud = &cloud;
        auto& remote = o.AddComponent<GameConfigManager>();
        remote.url = options.remoteConfigUrl;
        remote.caFile = options.caFile;
        g.remoteConfig = &remote;
    });
    // Has to come after Create, whose callback sets g.cloud; the same component serves both
    // pointers.
    g.achievements = g.cloud;
}

}  // namespace Mellop::Core
