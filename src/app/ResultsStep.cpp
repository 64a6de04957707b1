#include "app/ResultsStep.h"

#include "app/ResultsAssembly.h"

namespace Mellop::Core {

void ResultsStep::Build(Gameplay& g) {
    ResultsAssembly::Build(g);
}

}  // namespace Mellop::Core
