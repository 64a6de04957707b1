#pragma once
// Spawns short-lived effects (point popups, particles, round texts) from templates. The scene code
// resolves the template name and removes the copy after its lifetime of game time; tests plug in a
// recorder.
#include "core/ContentRef.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class EffectSpawner {
public:
    virtual ~EffectSpawner() = default;
    // A copy of `effect` at `position` (world units), turned zRotation degrees about z, removed after
    // lifetimeSeconds of game time.
    virtual void Spawn(const TemplateRef& effect, Platform::Vector3 position, float zRotation,
                       float lifetimeSeconds) = 0;
};

}  // namespace Mellop::Core
