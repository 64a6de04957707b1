#include "playfield/PlayfieldPhysics.h"

#include <stdexcept>
#include <string>

#include "platform/Physics2D.h"

namespace Mellop::Core {

void PlayfieldPhysics::Apply(Platform::Physics2D& physics) {
    physics.SetGravity(Gravity);
    const int floor = physics.DefineLayer(FloorLayer);
    const int wall = physics.DefineLayer(WallLayer);
    const int catchable = physics.DefineLayer(CatchableLayer);
    const int spent = physics.DefineLayer(CatchableSpentLayer);

    // Bounced catchables land on the floor and come back off the screen edges...
    physics.SetLayerCollision(catchable, floor, true);
    physics.SetLayerCollision(catchable, wall, true);
    // ...but pass through each other, so that each keeps the arc the player saw it leave on.
    physics.SetLayerCollision(catchable, catchable, false);
    physics.SetLayerCollision(catchable, spent, false);
    // A catchable still up after bouncyTime (lodged on a wall top, say) drops out of play.
    for (int layer = 0; layer < Platform::Physics2D::kLayerCount; ++layer) {
        physics.SetLayerCollision(spent, layer, false);
    }
}

int PlayfieldPhysics::RequireLayer(const Platform::Physics2D& physics, const char* name) {
    const int layer = physics.LayerFromName(name);
    if (layer < 0) {
        throw std::logic_error(std::string("Physics layer ") + name +
                               " is not defined: apply the playfield physics first");
    }
    return layer;
}

}  // namespace Mellop::Core
