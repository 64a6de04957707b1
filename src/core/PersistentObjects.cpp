/*
 * Registers the instance before spawning the save system; the early return keeps a duplicate from
 * spawning another.
 */
#include "core/PersistentObjects.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void PersistentObjects::Awake() {
    if (!RegisterInstance(this)) {
        scene().Destroy(gameObject());
        return;
    }
    if (saveSystem) {
        saveSystem.Instantiate(scene());
    }
}

}  // namespace Mellop::Core
