#include "app/SoundsStep.h"

#include "audio/SoundsAssembly.h"

namespace Mellop::Core {

void SoundsStep::Build(Gameplay& g) {
    SoundsAssembly::Build(g);
}

}  // namespace Mellop::Core
