#include "app/MusicStep.h"

#include "app/MusicAssembly.h"

namespace Mellop::Core {

void MusicStep::Build(Gameplay& g) {
    MusicAssembly::Build(g);
}

}  // namespace Mellop::Core
