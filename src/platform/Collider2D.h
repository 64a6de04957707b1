#pragma once
// The shape of an object for physics: solid, or a trigger that only reports overlaps. It joins
// its object's Rigidbody2D; an object without one gets a static body of its own. Sizes are in
// world units, scaled by the object's scale when the shape is made; the offset is in the object's
// local space. Shape changes rebuild the fixture.
#include "platform/Component.h"
#include "platform/Vector2.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace Mellop::Platform {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    Rigidbody2D* attachedRigidbody() const;
    b2Fixture* fixture() const { return fixture_; }

    // The object's layer changed.
    void RefreshFilter();
    // The body that held the fixture is gone.
    void ForgetFixture() { fixture_ = nullptr; }

protected:
    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fills in the shape (in body space, offset applied) and makes the fixture on the body.
    virtual b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def) = 0;
    void Rebuild();

private:
    void DestroyFixture();

    bool isTrigger_ = false;
    Vector2 offset_{};
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of an object with no Rigidbody2D
    bool awake_ = false;
};

}  // namespace Mellop::Platform
