/*
 * Puts a wall's box just outside one end of the floor line when it starts, on an object whose
 * template wires the collider and the game area.
 */
#include "playfield/WallPhysics.h"

#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldPhysics.h"

namespace Mellop::Core {

void WallPhysics::Start() {
    transform().SetPosition(side == -1 ? gameArea->FloorLeft() : gameArea->FloorRight());
    bc->SetSize({boxWidth, gameArea->WorldHeight() * HeightFactor});
    // Half a width outward keeps the inner face on the edge: side -1 gives -1.5, so the box spans
    // -3 to 0.
    bc->SetOffset({static_cast<float>(side) * boxWidth * 0.5f, 0.0f});
}

ComponentTemplate<WallPhysics> WallPhysics::MakeTemplate(const GameArea& area) {
    return {"WallPhysics", [&area](Platform::GameObject& object) -> WallPhysics& {
                object.SetLayer(
                    PlayfieldPhysics::RequireLayer(object.scene().physics(), PlayfieldPhysics::WallLayer));
                auto& wall = object.AddComponent<WallPhysics>();
                wall.bc = &object.AddComponent<Platform::BoxCollider2D>();
                wall.gameArea = &area;
                // side is still 1 here, so a left wall needs -1 set before Start runs.
                return wall;
            }};
}

}  // namespace Mellop::Core
