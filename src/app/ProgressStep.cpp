#include "app/ProgressStep.h"

#include "persistence/ProgressAssembly.h"

namespace Mellop::Core {

void ProgressStep::Build(Gameplay& g) {
    ProgressAssembly::Build(g);
}

}  // namespace Mellop::Core
