#include "app/PlayfieldStep.h"

#include "app/PlayfieldAssembly.h"

namespace Mellop::Core {

void PlayfieldStep::Build(Gameplay& g) {
    PlayfieldAssembly::Build(g);
}

}  // namespace Mellop::Core
