#include "services/ServicesAssembly.h"

#include <stdexcept>

#include "content/ContentLoader.h"
#include "core/MasterManager.h"
#include "platform/ContentRoot.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/CloudServices.h"
#include "services/GameConfigManager.h"
#include "services/GameConfigReader.h"
#include "services/LocalGameServices.h"
#include "services/RivalBoards.h"

namespace Mellop::Core {

void ServicesAssembly::Build(Gameplay& g, const GameplayOptions& options) {
    if (g.manager == nullptr || g.music == nullptr || g.progress == nullptr) {
        throw std::logic_error("ServicesAssembly needs the round rules, the music and the progression store");
    }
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
        GameConfig authored;
        if (g.tuneFromContent) {
            ContentLoader loader(Platform::ContentRoot::Path());
            GameConfigReader::Load(loader, authored);
            for (const ContentProblem& p : loader.problems().All()) {
                g.problems->Add(p.file, p.field, p.message);
            }
        }
        auto& remote = o.AddComponent<GameConfigManager>();
        remote.gameConfig = authored;
        // A tester's address wins over the content's host.
        remote.url = options.remoteConfigUrl.empty() ? authored.FileUrl() : options.remoteConfigUrl;
        remote.caFile = options.caFile;
        g.remoteConfig = &remote;
    });
    g.achievements = g.cloud;
}

}  // namespace Mellop::Core
