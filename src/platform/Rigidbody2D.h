#pragma once
// A physics body for its object: static (never moves by physics), kinematic (moved by velocity,
// not by forces) or dynamic (gravity, collisions). Velocity in world units per second, angular
// velocity in degrees per second. The body is made when first needed and switched off while its
// object is hidden. Add it before the object's colliders (in the same build is fine).
#include "platform/Component.h"
#include "platform/Vector2.h"

class b2Body;

namespace Mellop::Platform {

enum class BodyType { Static, Kinematic, Dynamic };

class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // The Box2D body, made on first use at the transform's pose.
    b2Body* Body();
    // Code moved the transform: the body follows before the next step.
    void MarkPoseDirty() { poseDirty_ = true; }
    bool TakePoseDirty();

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();

    BodyType type_;
    float gravityScale_ = 1.0f;
    b2Body* body_ = nullptr;
    bool poseDirty_ = false;
};

}  // namespace Mellop::Platform
