/*
 * Creates the camera object in the scene, then a backdrop bound to that camera, and returns both
 * to the caller.
 */
#include "playfield/ViewAssembly.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

ViewParts ViewAssembly::Build(const ViewNeeds& needs) {
    ViewParts parts;
    needs.scene.Create(CameraName,
                       [&](Platform::GameObject& o) {
                           parts.camera = &o.AddComponent<Platform::Camera>();
                           parts.camera->orthographicSize = CameraSize;
                       },
                       nullptr, {0.0f, 0.0f, CameraZ});
    // The backdrop stores a reference to the camera, so the callback above must have set
    // parts.camera first.
    parts.backdrop = std::make_unique<ThemeBackdrop>(needs.scene, *parts.camera, needs.sprites);
    return parts;
}

}  // namespace Mellop::Core
