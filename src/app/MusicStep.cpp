/*
 * Builds the music and ties it to the round rules in both directions: the assembly receives the
 * manager and session, and both then receive the music manager. Steps that require g.clock, such
 * as the HUD's, must run after it.
 */
#include "app/MusicStep.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "music/MusicAssembly.h"
#include "music/MusicManager.h"

namespace Mellop::Core {

void MusicStep::Build(Gameplay& g) {
    if (g.mixer == nullptr || g.registry == nullptr || g.clips == nullptr || g.manager == nullptr ||
        g.session == nullptr) {
        throw std::logic_error("MusicAssembly needs the mixer, the registry, the clips and the round rules");
    }
    MusicNeeds needs{g.scene, *g.mixer, *g.registry, *g.clips, *g.manager};
    needs.session = g.session;
    needs.settings = g.settings;
    needs.progress = g.progress;
    needs.dropPatterns = g.dropPatterns;
    needs.beat = g.beat;
    g.music = MusicAssembly::Build(needs);
    // The music manager is the round rules' clock.
    g.clock = g.music.manager;
    g.manager->music = g.music.manager;
    g.session->music = g.music.manager;
    // Copied once, so g.practice has to be set before this step runs.
    g.music.manager->practice = g.practice;
}

}  // namespace Mellop::Core
