#include "app/ScreensStep.h"

#include "ui/ScreensAssembly.h"

namespace Mellop::Core {

void ScreensStep::Build(Gameplay& g) {
    ScreensAssembly::Build(g);
}

}  // namespace Mellop::Core
