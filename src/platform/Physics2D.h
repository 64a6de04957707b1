#pragma once
// The 2D physics of a scene, over Box2D 2.4.
//
// Units: world units are metres to Box2D, seconds of game time, degrees at this interface (radians
// only inside). The world steps at the fixed 0.02 s step of Time, driven by the scene. Collision
// layers have names and a matrix of which layers meet; Box2D's 16 category bits limit them to 16.
// Before each step the pose of every static or kinematic body, and of a dynamic body that code
// moved, is taken from its transform (a world of static bodies alone is not stepped at all); after the step
// dynamic bodies write their pose back. Contacts found during a step are delivered after it, as
// OnCollisionEnter2D (both solid) or OnTriggerEnter2D (either a trigger) to the components of both objects.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector2.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2BodyDef;

namespace Mellop::Platform {

class Collider2D;
class Transform;

class Physics2D {
public:
    static constexpr int kLayerCount = 16;
    static constexpr int kDefaultLayer = 0;

    Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    // Names a layer (or returns the index it already has). Layer 0 is "Default".
    int DefineLayer(const std::string& name);
    // The index of a named layer, or -1.
    int LayerFromName(std::string_view name) const;
    const std::string& LayerName(int layer) const;
    // Whether bodies on the two layers meet (symmetric; every pair meets until told otherwise).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // The Box2D mask of the layers that layer meets.
    std::uint16_t MaskFor(int layer) const;

    // One fixed step: sync poses in, step, sync poses out, deliver contacts. Nothing while every
    // enabled body is static: such a world has nothing to move or touch.
    void Step(float seconds);

    // Every body to its object's pose now, as a step takes them before it moves anything: for
    // code that reads the bodies themselves while the world is not stepped.
    void TakePoses() { SyncIn(); }

    // For the physics components: a body whose user data points at its transform.
    b2Body* CreateBody(const b2BodyDef& def, Transform& owner);
    void DestroyBody(b2Body* body);
    b2World& world() { return *world_; }

private:
    class ContactQueue;

    bool AnyMovingBody() const;
    void SyncIn();
    void SyncOut();
    void Deliver();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactQueue> contacts_;
    std::array<std::string, kLayerCount> layerNames_;
    std::array<std::uint16_t, kLayerCount> masks_;
};

}  // namespace Mellop::Platform
