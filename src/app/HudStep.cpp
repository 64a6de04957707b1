#include "app/HudStep.h"

#include "hud/HudAssembly.h"

namespace Mellop::Core {

void HudStep::Build(Gameplay& g) {
    HudAssembly::Build(g);
}

}  // namespace Mellop::Core
