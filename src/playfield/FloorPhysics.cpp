/*
 * Builds the floor object in MakeTemplate and leaves its placing to Start, which reads the game
 * area's measured points.
 */
#include "playfield/FloorPhysics.h"

#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldPhysics.h"

namespace Mellop::Core {

void FloorPhysics::Start() {
    transform().SetPosition(gameArea->FloorCenter());
    bc->SetSize({gameArea->WorldWidth() * WidthFactor, boxHeight});
    // Moves the box down by half its height, 1.5 units, so its top face meets the object's
    // position.
    bc->SetOffset({0.0f, -boxHeight * 0.5f});
}

ComponentTemplate<FloorPhysics> FloorPhysics::MakeTemplate(const GameArea& area) {
    // The area is captured by reference and must outlive the template and its floors.
    return {"FloorPhysics", [&area](Platform::GameObject& object) -> FloorPhysics& {
                object.SetLayer(
                    PlayfieldPhysics::RequireLayer(object.scene().physics(), PlayfieldPhysics::FloorLayer));
                auto& floor = object.AddComponent<FloorPhysics>();
                floor.bc = &object.AddComponent<Platform::BoxCollider2D>();
                floor.gameArea = &area;
                return floor;
            }};
}

}  // namespace Mellop::Core
