#include "app/ServicesStep.h"

#include "services/ServicesAssembly.h"

namespace Mellop::Core {

void ServicesStep::Build(Gameplay& g, const GameplayOptions& options) {
    ServicesAssembly::Build(g, options);
}

}  // namespace Mellop::Core
