#pragma once
// What a solid contact tells the components of each object: seen from the receiving side.
#include "platform/Vector2.h"

namespace Mellop::Platform {

class Collider2D;
class GameObject;

struct Collision2D {
    Collider2D* collider = nullptr;       // the receiver's own collider
    Collider2D* otherCollider = nullptr;  // the one it touched
    GameObject* gameObject = nullptr;     // the other object
    Vector2 point{};                      // a contact point, world units
    Vector2 relativeVelocity{};           // other minus own, world units per second
};

}  // namespace Mellop::Platform
