/*
 * Supplies the circle that the base class attaches to a body whenever it rebuilds.
 */
#include "platform/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace Mellop::Platform {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body& body, b2FixtureDef& def) {
    const Vector3 s = transform().lossyScale();
    b2CircleShape shape;
    // A circle cannot stretch, so the larger axis wins: radius 0.5 at scale (2, -3) gives 1.5.
    shape.m_radius = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    shape.m_p.Set(offset().x * s.x, offset().y * s.y);
    def.shape = &shape;
    // Box2D clones the shape, so the local may go.
    return body.CreateFixture(&def);
}

}  // namespace Mellop::Platform
