#pragma once
// An invisible wall beside the view that bounced catchables come back off: one solid box whose
// inner face lies on the screen edge, standing outside the view, centred on the floor line's
// height and 1.2 times the world height tall. side is -1 for the left wall and 1 for the right.
// It places and sizes itself from the game area when it first becomes active (world units).
#include "platform/Component.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Platform {
class BoxCollider2D;
}

namespace Mellop::Core {

class GameArea;

class WallPhysics : public Platform::Component {
public:
    static constexpr float boxWidth = 3.0f;
    // The box is this many times the world height.
    static constexpr float HeightFactor = 1.2f;

    // Wired when the object is built.
    Platform::BoxCollider2D* bc = nullptr;
    const GameArea* gameArea = nullptr;
    int side = 1;

    void Start() override;

    // A wall object on the "Wall" layer (the playfield physics must be applied first).
    static ComponentTemplate<WallPhysics> MakeTemplate(const GameArea& area);
};

}  // namespace Mellop::Core
