/*
 * Checks the parts the leaderboard cannot do without, builds it and keeps its parts in the
 * gameplay record.
 */
#include "app/LeaderboardStep.h"

#include <stdexcept>

#include "pages/LeaderboardAssembly.h"

namespace Mellop::Core {

void LeaderboardStep::Build(Gameplay& g) {
    // These four are dereferenced below. Haptics, music and progress are handed on as plain
    // pointers, unchecked, so they may be null.
    if (g.ui.screens == nullptr || g.sprites == nullptr || g.registry == nullptr ||
        g.services.cloud == nullptr) {
        throw std::logic_error("LeaderboardAssembly needs the content, the screens and the game services");
    }
    const LeaderboardParts parts = LeaderboardAssembly::Build({
        .scene = g.scene,
        .screens = *g.ui.screens,
        .sprites = *g.sprites,
        .registry = *g.registry,
        .cloud = *g.services.cloud,
        .haptics = g.haptics,
        .music = g.music.manager,
        .progress = g.progress,
    });
    g.leaderboard = parts;
}

}  // namespace Mellop::Core
