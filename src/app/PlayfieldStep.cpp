#include "app/PlayfieldStep.h"

#include "playfield/PlayfieldAssembly.h"

namespace Mellop::Core {

void PlayfieldStep::Build(Gameplay& g) {
    PlayfieldAssembly::Build(g);
}

}  // namespace Mellop::Core
