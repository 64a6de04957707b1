/*
 * Builds the sound parts on the scene and mixer, throwing if the mixer is not there yet, and keeps
 * them in g.audio.
 */
#include "app/SoundsStep.h"

#include <stdexcept>

#include "audio/SoundsAssembly.h"

namespace Mellop::Core {

void SoundsStep::Build(Gameplay& g) {
    if (g.mixer == nullptr) {
        throw std::logic_error("SoundsAssembly needs the mixer");
    }
    const SoundsParts parts = SoundsAssembly::Build({g.scene, *g.mixer});
    g.audio = parts;
}

}  // namespace Mellop::Core
