#include "music/MusicAssembly.h"

#include <stdexcept>

#include "core/ClipSource.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void MusicAssembly::Build(Gameplay& g) {
    if (g.mixer == nullptr || g.registry == nullptr || g.clips == nullptr || g.manager == nullptr) {
        throw std::logic_error("MusicAssembly needs the mixer, the registry, the clips and the round rules");
    }
    ClipSource& clips = *g.clips;
    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        g.music = &o.AddComponent<MusicManager>(
            *g.mixer, [&clips](const ClipRef& clip) { return clips.GetOnDemand(clip); });
        g.music->gameManager = g.manager;
        g.music->session = g.session;
        g.music->settings = g.settings;
        g.music->saveSystem = g.progress;
        g.music->dropPatterns = g.dropPatterns;
        g.music->beat = g.beat;
        const auto& tracks = g.registry->gameData.tracks;
        g.music->defaultTrack = tracks.empty() ? nullptr : &tracks.front();
    });
    g.clock = g.music;
    g.manager->music = g.music;
    g.session->music = g.music;
}

}  // namespace Mellop::Core
