/*
 * Keeps one Box2D fixture in step with a component's shape, offset, trigger flag and layer. Awake
 * makes the first fixture, and later shape changes go through Rebuild, which replaces it on the
 * Rigidbody2D's body or on a static body owned here. Trigger and layer changes edit the existing
 * fixture in place.
 */
#include "platform/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace Mellop::Platform {

Collider2D::~Collider2D() {
    std::erase(gameObject().colliders_, this);
}

void Collider2D::OnAttached() {
    gameObject().colliders_.push_back(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().rigidbody();
}

void Collider2D::Awake() {
    awake_ = true;
    Rebuild();
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (fixture_) {
        fixture_->SetSensor(trigger);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::RefreshFilter() {
    if (!fixture_) {
        return;
    }
    b2Filter filter;
    // Each layer is one bit of a 16-bit mask, so layers run from 0 to 15; layer 3 gives 8.
    filter.categoryBits = static_cast<std::uint16_t>(1u << gameObject().layer());
    filter.maskBits = scene().physics().MaskFor(gameObject().layer());
    fixture_->SetFilterData(filter);
}

void Collider2D::Rebuild() {
    // Before Awake the setters only store their values, which the first build then picks up.
    if (!awake_) {
        return;
    }
    DestroyFixture();
    b2Body* body = nullptr;
    if (Rigidbody2D* rb = attachedRigidbody()) {
        body = rb->Body();
    } else {
        // The static body is made once and reused by later rebuilds, so it keeps the position and
        // angle read here.
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            const Vector3 p = transform().position();
            def.position.Set(p.x, p.y);
            def.angle = transform().rotation() * Affine2D::kDegToRad;
            def.enabled = gameObject().activeInHierarchy();
            ownBody_ = scene().physics().CreateBody(def, transform());
        }
        body = ownBody_;
    }
    b2FixtureDef def;
    def.isSensor = isTrigger_;
    def.density = 1.0f;
    def.friction = 0.4f;
    // Lets code that holds only the fixture get back to this collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    def.filter.categoryBits = static_cast<std::uint16_t>(1u << gameObject().layer());
    def.filter.maskBits = scene().physics().MaskFor(gameObject().layer());
    fixture_ = MakeFixture(*body, def);
}

void Collider2D::OnEnable() {
    if (ownBody_) {
        ownBody_->SetEnabled(true);
    }
}

void Collider2D::OnDisable() {
    if (ownBody_) {
        ownBody_->SetEnabled(false);
    }
}

void Collider2D::OnDestroy() {
    // The fixture goes first: destroying a body frees its fixtures, which would leave fixture_
    // dangling.
    DestroyFixture();
    if (ownBody_) {
        scene().physics().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
}

void Collider2D::DestroyFixture() {
    if (fixture_) {
        fixture_->GetBody()->DestroyFixture(fixture_);
        fixture_ = nullptr;
    }
}

}  // namespace Mellop::Platform
