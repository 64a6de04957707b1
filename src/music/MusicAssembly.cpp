/*
 * Creates the scene object that carries the music manager, wires it to the parts built before it
 * and returns a pointer to it.
 */
#include "music/MusicAssembly.h"

#include "core/ClipSource.h"
#include "core/MasterManager.h"
#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

MusicParts MusicAssembly::Build(const MusicNeeds& needs) {
    MusicParts parts;
    ClipSource& clips = needs.clips;
    needs.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        // The manager's voices keep this lookup, which refers to the caller's clip source, so that
        // source must outlive them.
        MusicManager& music = o.AddComponent<MusicManager>(
            needs.mixer, [&clips](const ClipRef& clip) { return clips.GetStreamed(clip); });
        music.gameManager = &needs.manager;
        music.session = needs.session;
        music.settings = needs.settings;
        music.saveSystem = needs.progress;
        music.dropPatterns = needs.dropPatterns;
        music.beat = needs.beat;
        const auto& tracks = needs.registry.gameData.tracks;
        // Points into the registry's own list, so the tracks must not move afterwards; an empty
        // list gives null.
        music.defaultTrack = tracks.empty() ? nullptr : &tracks.front();
        parts.manager = &music;
    });
    return parts;
}

}  // namespace Mellop::Core
