#include "playfield/ViewAssembly.h"

#include <memory>
#include <stdexcept>

#include "app/GameplayContent.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "playfield/ThemeBackdrop.h"

namespace Mellop::Core {

void ViewAssembly::Build(Gameplay& g) {
    if (g.content == nullptr) {
        throw std::logic_error("ViewAssembly needs the shared content first");
    }
    g.scene.Create(CameraName,
                   [&](Platform::GameObject& o) {
                       g.camera = &o.AddComponent<Platform::Camera>();
                       g.camera->orthographicSize = CameraSize;
                   },
                   nullptr, {0.0f, 0.0f, CameraZ});
    g.content->backdrop = std::make_unique<ThemeBackdrop>(g.scene, *g.camera, *g.sprites);
    g.backdrop = g.content->backdrop.get();
    g.scenery = g.backdrop;
}

}  // namespace Mellop::Core
