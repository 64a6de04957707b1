#pragma once
// The parts of the playfield a theme changes: the camera's background colour and the optional
// vector background spawned at the world origin.
#include "core/ContentRef.h"
#include "platform/Color.h"

namespace Mellop::Platform {
class GameObject;
}

namespace Mellop::Core {

class ThemeScenery {
public:
    virtual ~ThemeScenery() = default;
    virtual void SetBackgroundColor(Platform::Color color) = 0;
    // A new background object showing `art` at the world origin; the caller destroys it.
    virtual Platform::GameObject& SpawnBackground(const SpriteRef& art) = 0;
};

}  // namespace Mellop::Core
