#pragma once
// Makes sure the save system exists exactly once: the first PersistentObjects spawns one copy of
// the save system's template; any later one finds the place taken and destroys its own object.
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Template.h"

namespace Mellop::Core {

class PersistentObjects : public Platform::Component, public Platform::SingleInstance<PersistentObjects> {
public:
    Platform::Template saveSystem;

    void Awake() override;
};

}  // namespace Mellop::Core
