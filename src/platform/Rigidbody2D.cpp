/*
 * Ties a component to a Box2D body that it creates lazily and gives back through the scene's
 * Physics2D. Settings made before the body exists are kept in fields and go into its definition;
 * later ones go to both. Angles are degrees outside and radians inside Box2D, so each crossing
 * converts, for example 180 degrees to about 3.14159.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace Mellop::Platform {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    Release();
}

void Rigidbody2D::OnAttached() {
    gameObject().rigidbody_ = this;
}

b2Body* Rigidbody2D::Body() {
    if (!body_) {
        b2BodyDef def;
        def.type = ToBox2D(type_);
        const Vector3 p = transform().position();
        def.position.Set(p.x, p.y);
        def.angle = transform().rotation() * kDegToRad;
        def.gravityScale = gravityScale_;
        // A body first asked for while its object is hidden starts disabled, and OnEnable switches
        // it on later.
        def.enabled = gameObject().activeInHierarchy();
        body_ = scene().physics().CreateBody(def, transform());
    }
    return body_;
}

// Reading clears the flag, so one mark is reported once however many moves it stands for.
bool Rigidbody2D::TakePoseDirty() {
    const bool d = poseDirty_;
    poseDirty_ = false;
    return d;
}

void Rigidbody2D::SetBodyType(BodyType type) {
    type_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        body_->SetAwake(true);
    }
}

Vector2 Rigidbody2D::velocity() const {
    // Reading must not create a body as the setters do; without one the velocity is zero.
    if (!body_) {
        return {};
    }
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    Body()->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    Body()->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
    }
}

void Rigidbody2D::OnEnable() {
    Body()->SetEnabled(true);
    // Code may have moved it while it was hidden.
    MarkPoseDirty();
}

void Rigidbody2D::OnDisable() {
    if (body_) {
        body_->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    Release();
}

// Reached from both OnDestroy and the destructor; the null body_ makes the second call do nothing.
void Rigidbody2D::Release() {
    if (!body_) {
        return;
    }
    // Destroying a Box2D body frees its fixtures too, so the colliders must drop their pointers
    // first.
    for (Collider2D* c : gameObject().colliders()) {
        c->ForgetFixture();
    }
    scene().physics().DestroyBody(body_);
    body_ = nullptr;
    if (gameObject().rigidbody_ == this) {
        gameObject().rigidbody_ = nullptr;
    }
}

}  // namespace Mellop::Platform
