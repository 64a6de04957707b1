#pragma once
// An axis-aligned (in the object's space) box of the given full size, world units, about the offset.
#include "platform/Collider2D.h"

namespace Mellop::Platform {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : size_(size) {}
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def) override;

private:
    Vector2 size_;
};

}  // namespace Mellop::Platform
