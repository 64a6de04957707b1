#include "app/HudStep.h"

#include "app/HudAssembly.h"

namespace Mellop::Core {

void HudStep::Build(Gameplay& g) {
    HudAssembly::Build(g);
}

}  // namespace Mellop::Core
