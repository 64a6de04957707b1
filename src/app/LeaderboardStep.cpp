#include "app/LeaderboardStep.h"

#include "pages/LeaderboardAssembly.h"

namespace Mellop::Core {

void LeaderboardStep::Build(Gameplay& g) {
    LeaderboardAssembly::Build(g);
}

}  // namespace Mellop::Core
