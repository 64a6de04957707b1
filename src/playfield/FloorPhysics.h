#pragma once
// The invisible floor that bounced catchables land on: one solid box whose top face lies on the
// floor line and which reaches a tenth of the world width beyond each side of the view.
// It places and sizes itself from the game area when it first becomes active (world units).
#include "platform/Component.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Platform {
class BoxCollider2D;
}

namespace Mellop::Core {

class GameArea;

class FloorPhysics : public Platform::Component {
public:
    static constexpr float boxHeight = 3.0f;
    // The box is this many times the world width.
    static constexpr float WidthFactor = 1.2f;

    // Wired when the object is built.
    Platform::BoxCollider2D* bc = nullptr;
    const GameArea* gameArea = nullptr;

    void Start() override;

    // A floor object on the "Floor" layer (the playfield physics must be applied first).
    static ComponentTemplate<FloorPhysics> MakeTemplate(const GameArea& area);
};

}  // namespace Mellop::Core
