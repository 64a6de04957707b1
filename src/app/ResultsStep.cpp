#include "app/ResultsStep.h"

#include "results/ResultsAssembly.h"

namespace Mellop::Core {

void ResultsStep::Build(Gameplay& g) {
    ResultsAssembly::Build(g);
}

}  // namespace Mellop::Core
