#include "app/DecorationsStep.h"

#include "playfield/DecorationsAssembly.h"

namespace Mellop::Core {

void DecorationsStep::Build(Gameplay& g) {
    DecorationsAssembly::Build(g);
}

}  // namespace Mellop::Core
