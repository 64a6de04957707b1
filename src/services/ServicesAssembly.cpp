/*
 * Puts both outside services on a single scene object and hands their addresses back in
 * ServicesParts for the features built later. The leaderboards' rivals are worked out from the
 * song data, while the remote configuration starts from the authored values and is given the
 * address to fetch from. The set-up callback captures locals by reference and fills in the result,
 * so it relies on running before Create returns.
 */
#include "services/ServicesAssembly.h"

#include <memory>

#include "content/ContentLoader.h"
#include "content/ContentProblems.h"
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

ServicesParts ServicesAssembly::Build(const ServicesNeeds& needs) {
    const GameData& data = needs.registry != nullptr ? needs.registry->gameData : MasterManager::GameData();
    ServicesParts parts;
    needs.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        auto& cloud = o.AddComponent<CloudServices>();
        cloud.services = std::make_unique<LocalGameServices>(
            Platform::FileStorage::PersistentDataPath() / LocalGameServices::FileName,
            RivalBoards::Seed(data));
        cloud.manager = &needs.manager;
        cloud.music = &needs.music;
        cloud.progress = &needs.progress;
        parts.cloud = &cloud;
        // Keeps GameConfig's defaults when the content is not read, and the fallback address below
        // then comes from those defaults.
        GameConfig authored;
        if (needs.tuneFromContent) {
            ContentLoader loader(Platform::ContentRoot::Path());
            GameConfigReader::Load(loader, authored);
            for (const ContentProblem& p : loader.problems().All()) {
                // Copied out to the caller's list, since the loader and its own list end with this
                // block.
                needs.problems->Add(p.file, p.field, p.message);
            }
        }
        auto& remote = o.AddComponent<GameConfigManager>();
        remote.gameConfig = authored;
        // A tester's address wins over the content's host.
        remote.url = needs.remoteConfigUrl.empty() ? authored.FileUrl() : needs.remoteConfigUrl;
        remote.caFile = needs.caFile;
        parts.remoteConfig = &remote;
    });
    return parts;
}

}  // namespace Mellop::Core
