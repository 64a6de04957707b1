#include "app/ViewStep.h"

#include <stdexcept>
#include <utility>

#include "app/GameplayContent.h"
#include "playfield/ViewAssembly.h"

namespace Mellop::Core {

void ViewStep::Build(Gameplay& g) {
    if (g.content == nullptr || g.sprites == nullptr) {
        throw std::logic_error("ViewAssembly needs the shared content first");
    }
    ViewParts parts = ViewAssembly::Build({g.scene, *g.sprites});
    g.camera = parts.camera;
    // The content holds the backdrop, so that it outlives every object of the scene.
    g.content->backdrop = std::move(parts.backdrop);
    g.backdrop = g.content->backdrop.get();
    g.scenery = g.backdrop;
}

}  // namespace Mellop::Core
