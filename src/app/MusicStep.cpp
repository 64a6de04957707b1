#include "app/MusicStep.h"

#include "music/MusicAssembly.h"

namespace Mellop::Core {

void MusicStep::Build(Gameplay& g) {
    MusicAssembly::Build(g);
}

}  // namespace Mellop::Core
