/*
 * Steps a Box2D world and keeps it matched with the transforms of the game's objects. A body
 * carries its Transform in its user data and a fixture its Collider2D, which is how results find
 * their way back to the objects. A step copies poses in, lets Box2D move the bodies while a
 * listener queues new contacts, copies poses out and only then calls the components, so callbacks
 * start from the new poses. Layer rules are kept as one bit mask per layer, and a changed rule is
 * passed on to the colliders that already exist.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <stdexcept>

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"

namespace Mellop::Platform {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
// Box2D's recommended iterations for a game.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Poses closer than this are the same; setting a body's transform is not free.
constexpr float kPoseEpsilon = 1e-6f;

// Bodies must come from CreateBody, which stores the owner: SyncIn and SyncOut use the result
// without a null check.
Transform* OwnerOf(b2Body* body) {
    return reinterpret_cast<Transform*>(body->GetUserData().pointer);
}
// Null when the fixture's user data holds no collider; callers test for it.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace

// Collects the contacts that begin during a step; they are delivered after it, when the world is
// unlocked and components may change bodies.
class Physics2D::ContactQueue : public b2ContactListener {
public:
    struct Begin {
        b2Fixture* a;
        b2Fixture* b;
        Vector2 point;
    };

    void BeginContact(b2Contact* contact) override {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        // A sensor contact has no manifold points, and Box2D then leaves m unfilled, so the point
        // falls back to zero instead of being read from it.
        const Vector2 point =
            contact->GetManifold()->pointCount > 0 ? Vector2{m.points[0].x, m.points[0].y} : Vector2{};
        begins.push_back({contact->GetFixtureA(), contact->GetFixtureB(), point});
    }

    std::vector<Begin> begins;
};

Physics2D::Physics2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), contacts_(std::make_unique<ContactQueue>()) {
    world_->SetContactListener(contacts_.get());
    contacts_->begins.reserve(64);
    layerNames_[kDefaultLayer] = "Default";
    // All 16 bits set: each layer meets every layer, itself included.
    masks_.fill(0xFFFF);
}

Physics2D::~Physics2D() {
    // Members are destroyed in reverse order, contacts_ before world_, so the world would
    // otherwise be left holding a pointer to a listener that is gone.
    world_->SetContactListener(nullptr);
}

Vector2 Physics2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
}

// A new name takes the lowest unnamed slot from 1 up. As slot 0 is taken, 15 more names fit, and
// the next one throws.
int Physics2D::DefineLayer(const std::string& name) {
    const int existing = LayerFromName(name);
    if (existing >= 0) {
        return existing;
    }
    for (int i = 1; i < kLayerCount; ++i) {
        if (layerNames_[i].empty()) {
            layerNames_[i] = name;
            return i;
        }
    }
    throw std::length_error("Physics2D: no free layer for " + name);
}

int Physics2D::LayerFromName(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i) {
        // Unnamed slots are skipped, so an empty name gives -1 rather than the first unused slot.
        if (!layerNames_[i].empty() && layerNames_[i] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Physics2D::LayerName(int layer) const {
    return layerNames_.at(static_cast<std::size_t>(layer));
}

// Both masks change together, which keeps the matrix symmetric. From the initial masks, (1, 3,
// false) clears bit 3 of layer 1 (0xFFF7) and bit 1 of layer 3 (0xFFFD). The at() calls throw on
// an index outside the table before anything is changed.
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    auto& ma = masks_.at(static_cast<std::size_t>(a));
    auto& mb = masks_.at(static_cast<std::size_t>(b));
    const auto bitA = static_cast<std::uint16_t>(1u << a);
    const auto bitB = static_cast<std::uint16_t>(1u << b);
    if (collide) {
        ma = static_cast<std::uint16_t>(ma | bitB);
        mb = static_cast<std::uint16_t>(mb | bitA);
    } else {
        ma = static_cast<std::uint16_t>(ma & ~bitB);
        mb = static_cast<std::uint16_t>(mb & ~bitA);
    }
    // Existing fixtures take the new rule.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (Collider2D* c = ColliderOf(f)) {
                c->RefreshFilter();
            }
        }
    }
}

bool Physics2D::LayersCollide(int a, int b) const {
    return (masks_.at(static_cast<std::size_t>(a)) >> b) & 1u;
}

std::uint16_t Physics2D::MaskFor(int layer) const {
    return masks_.at(static_cast<std::size_t>(layer));
}

b2Body* Physics2D::CreateBody(const b2BodyDef& def, Transform& owner) {
    b2BodyDef d = def;
    // Replaces whatever user data the definition held. The body keeps this raw address, so the
    // owner must outlive the body and stay where it is.
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    return world_->CreateBody(&d);
}

void Physics2D::DestroyBody(b2Body* body) {
    if (body) {
        world_->DestroyBody(body);
    }
}

// A sleeping dynamic body still counts here; a disabled one does not.
bool Physics2D::AnyMovingBody() const {
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body->IsEnabled() && body->GetType() != b2_staticBody) {
            return true;
        }
    }
    return false;
}

void Physics2D::Step(float seconds) {
    // Box2D moves only kinematic and dynamic bodies and never lets two static ones touch, so a
    // world of static bodies alone has nothing to step: the step, with the library's reading of
    // the clock for its profile and the copying of the poses that code gave the static bodies, is
    // left out until a body that physics moves is there; the first step then takes every pose.
    if (!AnyMovingBody()) {
        return;
    }
    SyncIn();
    // Cleared just before the step, so Deliver sees only the contacts this step began.
    contacts_->begins.clear();
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    SyncOut();
    Deliver();
}

void Physics2D::SyncIn() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) {
            continue;
        }
        Transform* t = OwnerOf(body);
        Rigidbody2D* rb = t->gameObject().rigidbody();
        const bool dirty = rb && rb->TakePoseDirty();
        // Box2D owns the pose of a dynamic body. Copying the transform over it is right only when
        // code has moved the object, which the dirty flag tells.
        if (body->GetType() == b2_dynamicBody && !dirty) {
            continue;
        }
        const Vector3 p = t->position();
        const float angle = t->rotation() * kDegToRad;
        const b2Vec2 bp = body->GetPosition();
        if (std::fabs(bp.x - p.x) > kPoseEpsilon || std::fabs(bp.y - p.y) > kPoseEpsilon ||
            std::fabs(body->GetAngle() - angle) > kPoseEpsilon) {
            body->SetTransform(b2Vec2(p.x, p.y), angle);
        }
    }
}

// Only awake dynamic bodies write back; static and kinematic ones take their pose from the
// transform in SyncIn instead.
void Physics2D::SyncOut() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || !body->IsAwake()) {
            continue;
        }
        const b2Vec2 p = body->GetPosition();
        OwnerOf(body)->SetPoseFromPhysics({p.x, p.y}, body->GetAngle() * kRadToDeg);
    }
}

void Physics2D::Deliver() {
    // Delivery may start new contacts only in the next step, so the list is stable here.
    for (std::size_t i = 0; i < contacts_->begins.size(); ++i) {
        const ContactQueue::Begin contact = contacts_->begins[i];
        Collider2D* a = ColliderOf(contact.a);
        Collider2D* b = ColliderOf(contact.b);
        if (!a || !b) {
            continue;
        }
        // One sensor is enough to make the whole contact a trigger, for both sides.
        const bool trigger = contact.a->IsSensor() || contact.b->IsSensor();
        auto send = [&](Collider2D& self, Collider2D& other) {
            GameObject& object = self.gameObject();
            // Checked anew for each receiver: if the handlers of the first object deactivate
            // either one, the second is not told.
            if (!object.activeInHierarchy() || !other.gameObject().activeInHierarchy()) {
                return;
            }
            Collision2D collision;
            if (!trigger) {
                const b2Vec2 va =
                    self.fixture() ? self.fixture()->GetBody()->GetLinearVelocity() : b2Vec2_zero;
                const b2Vec2 vb =
                    other.fixture() ? other.fixture()->GetBody()->GetLinearVelocity() : b2Vec2_zero;
                // The velocity is that of the other body relative to self, read at delivery, after
                // the step. With self moving at (0, -5) and the other at rest it is (0, 5); the
                // other side gets (0, -5).
                collision = {&self, &other, &other.gameObject(), contact.point, {vb.x - va.x, vb.y - va.y}};
            }
            // Goes by index and reads the size again each round, since a callback may change the
            // component list.
            for (std::size_t k = 0; k < object.components().size(); ++k) {
                Component& c = *object.components()[k];
                if (!c.isActiveAndEnabled()) {
                    continue;
                }
                if (trigger) {
                    c.OnTriggerEnter2D(other);
                } else {
                    c.OnCollisionEnter2D(collision);
                }
            }
        };
        send(*a, *b);
        send(*b, *a);
    }
}

}  // namespace Mellop::Platform
