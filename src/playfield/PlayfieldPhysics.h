#pragma once
// The physics settings of the playfield: the gravity that acts on a bounced catchable and the
// collision layers of the floor, the walls and the catchables.
//
// Layers: "Floor" and "Wall" hold the invisible boxes; "Catchable" is a catchable's layer for its
// flight and for bouncyTime after its first bounce, "CatchableSpent" after that. A catchable meets
// the floor and the walls and no other catchable; a spent one meets nothing and falls out of play.
// ARCHITECTURE.md explains the choice. Apply runs before any catchable is made (it looks its layers
// up by name when it is created).
#include "platform/Vector2.h"

namespace Mellop::Platform {
class Physics2D;
}

namespace Mellop::Core {

class PlayfieldPhysics {
public:
    // World units per second squared. A bounce launched at 10-20 units/s rises 1.7-6.7 units and is
    // back at the catch line 0.7-1.3 s later: on screen, and in reach of the catcher.
    static constexpr Platform::Vector2 Gravity{0.0f, -30.0f};

    static constexpr const char* FloorLayer = "Floor";
    static constexpr const char* WallLayer = "Wall";
    static constexpr const char* CatchableLayer = "Catchable";
    static constexpr const char* CatchableSpentLayer = "CatchableSpent";

    // Sets the gravity, names the four layers and sets their collision matrix.
    static void Apply(Platform::Physics2D& physics);
    // The index of one of the layers above; a logic_error when Apply has not run on this physics.
    static int RequireLayer(const Platform::Physics2D& physics, const char* name);
};

}  // namespace Mellop::Core
