#include "platform/Template.h"

#include <stdexcept>

#include "platform/GameObject.h"

namespace Mellop::Platform {

GameObject& Template::Instantiate(Scene& scene, Vector3 worldPosition, GameObject* parent) const {
    if (!build_) {
        throw std::logic_error("Instantiate of an empty template " + name_);
    }
    // Placed before the build runs, so that bodies and children start where the copy stands.
    Vector3 local = worldPosition;
    if (parent) {
        const Vector2 l = parent->transform().InverseTransformPoint(worldPosition.xy());
        local = {l.x, l.y, worldPosition.z - parent->transform().position().z};
    }
    return scene.Create(name_, build_, parent, local);
}

}  // namespace Mellop::Platform
