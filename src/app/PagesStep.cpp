#include "app/PagesStep.h"

#include "pages/PagesAssembly.h"

namespace Mellop::Core {

void PagesStep::Build(Gameplay& g) {
    PagesAssembly::Build(g);
}

}  // namespace Mellop::Core
