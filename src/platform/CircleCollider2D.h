#pragma once
// A circle of the given radius (world units) about the offset.
#include "platform/Collider2D.h"

namespace Mellop::Platform {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def) override;

private:
    float radius_;
};

}  // namespace Mellop::Platform
