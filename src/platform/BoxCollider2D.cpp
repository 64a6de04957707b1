/*
 * Builds a Box2D box from the size and offset, scaled by the object's world scale.
 */
#include "platform/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/Transform.h"

namespace Mellop::Platform {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

b2Fixture* BoxCollider2D::MakeFixture(b2Body& body, b2FixtureDef& def) {
    const Vector3 s = transform().lossyScale();
    b2PolygonShape shape;
    // SetAsBox takes half extents. A mirrored (negative) scale must not turn them negative, yet it
    // does flip the offset.
    shape.SetAsBox(0.5f * size_.x * std::fabs(s.x), 0.5f * size_.y * std::fabs(s.y),
                   b2Vec2(offset().x * s.x, offset().y * s.y), 0.0f);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace Mellop::Platform
