#include "app/ViewStep.h"

#include "app/ViewAssembly.h"

namespace Mellop::Core {

void ViewStep::Build(Gameplay& g) {
    ViewAssembly::Build(g);
}

}  // namespace Mellop::Core
