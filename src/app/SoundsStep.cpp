#include "app/SoundsStep.h"

#include "app/SoundsAssembly.h"

namespace Mellop::Core {

void SoundsStep::Build(Gameplay& g) {
    SoundsAssembly::Build(g);
}

}  // namespace Mellop::Core
