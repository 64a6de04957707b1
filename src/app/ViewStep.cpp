#include "app/ViewStep.h"

#include "playfield/ViewAssembly.h"

namespace Mellop::Core {

void ViewStep::Build(Gameplay& g) {
    ViewAssembly::Build(g);
}

}  // namespace Mellop::Core
