#include "app/LeaderboardStep.h"

#include <stdexcept>

#include "pages/LeaderboardAssembly.h"

namespace Mellop::Core {

void LeaderboardStep::Build(Gameplay& g) {
    if (g.screens == nullptr || g.sprites == nullptr || g.registry == nullptr || g.cloud == nullptr) {
        throw std::logic_error("LeaderboardAssembly needs the content, the screens and the game services");
    }
    const LeaderboardParts parts = LeaderboardAssembly::Build({
        .scene = g.scene,
        .screens = *g.screens,
        .sprites = *g.sprites,
        .registry = *g.registry,
        .cloud = *g.cloud,
        .haptics = g.haptics,
        .music = g.music,
        .progress = g.progress,
    });
    g.leaderboardPage = parts.page;
}

}  // namespace Mellop::Core
