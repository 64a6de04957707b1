// Physics over Box2D: falling and resting, layers, triggers and contact calls.
#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

using namespace Mellop::Platform;

namespace {

// Counts the calls that begin a contact or an overlap, not how long it lasts, so a ball lying
// still adds nothing after it lands.
class ContactCounter : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisions;
        lastOther = c.gameObject;
    }
    void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
    int collisions = 0;
    int triggers = 0;
    GameObject* lastOther = nullptr;
};

// It has no Rigidbody2D, which makes it static. The box is centred on the object, so its top is
// half a unit above the object's position and a resting ball's centre is 0.7 above it.
GameObject& MakeFloor(Scene& scene, int layer = 0) {
    return scene.Create("floor", [&](GameObject& o) {
        o.SetLayer(layer);
        o.AddComponent<BoxCollider2D>(Vector2{10.0f, 1.0f});
    });
}

// The counter is handed back through the pointer from inside the setup call. It belongs to the
// ball's object, so the pointer must not be used once that ball is destroyed.
GameObject& MakeBall(Scene& scene, Vector3 at, ContactCounter** counter, bool trigger = false,
                     int layer = 0) {
    return scene.Create(
        "ball",
        [&](GameObject& o) {
            o.SetLayer(layer);
            o.AddComponent<Rigidbody2D>(BodyType::Dynamic);
            o.AddComponent<CircleCollider2D>(0.2f).SetTrigger(trigger);
            *counter = &o.AddComponent<ContactCounter>();
        },
        nullptr, at);
}

}  // namespace

TEST(Physics, ADynamicCircleFallsOntoAStaticBoxAndComesToRest) {
    Scene scene;
    HeadlessDriver driver(scene);
    MakeFloor(scene);  // top face at y = 0.5
    ContactCounter* counter = nullptr;
    GameObject& ball = MakeBall(scene, {0, 3, 0}, &counter);
    driver.RunFrames(3);                             // two fixed steps of 0.02 s
    EXPECT_LT(ball.transform().position().y, 3.0f);  // it falls
    driver.RunSeconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.7f, 0.02f);  // resting: 0.5 + radius
    EXPECT_NEAR(ball.rigidbody()->velocity().Length(), 0.0f, 0.05f);
    // At least one, not exactly one: a small bounce may begin a second contact.
    EXPECT_GE(counter->collisions, 1);
    EXPECT_EQ(counter->triggers, 0);
}

TEST(Physics, LayersThatDoNotMeetPassThrough) {
    Scene scene;
    HeadlessDriver driver(scene);
    const int ghosts = scene.physics().DefineLayer("Ghost");
    EXPECT_EQ(scene.physics().LayerFromName("Ghost"), ghosts);
    EXPECT_EQ(scene.physics().LayerFromName("Nope"), -1);
    scene.physics().SetLayerCollision(ghosts, Physics2D::kDefaultLayer, false);
    MakeFloor(scene);
    ContactCounter* counter = nullptr;
    GameObject& ball = MakeBall(scene, {0, 2, 0}, &counter, false, ghosts);
    driver.RunSeconds(1.5f);
    // The floor reaches from -0.5 to 0.5, so below -2 the ball is clear of it; had they met, it
    // would have stayed near 0.7.
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_EQ(counter->collisions, 0);
}

TEST(Physics, ATriggerReportsTheOverlapAndDoesNotStop) {
    Scene scene;
    HeadlessDriver driver(scene);
    ContactCounter* floorCounter = nullptr;
    // Built here instead of with MakeFloor because the floor needs a counter of its own: both
    // objects are told of the overlap, though only the ball's collider is a trigger.
    scene.Create("floor", [&](GameObject& o) {
        o.AddComponent<BoxCollider2D>(Vector2{10.0f, 1.0f});
        floorCounter = &o.AddComponent<ContactCounter>();
    });
    ContactCounter* counter = nullptr;
    GameObject& ball = MakeBall(scene, {0, 2, 0}, &counter, true);
    driver.RunSeconds(1.5f);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    EXPECT_EQ(counter->triggers, 1);
    EXPECT_EQ(floorCounter->triggers, 1);
}

TEST(Physics, AStaticBodyMovedByCodeCarriesItsColliderAndAHiddenBodyIsSwitchedOff) {
    Scene scene;
    HeadlessDriver driver(scene);
    GameObject& floor = MakeFloor(scene);
    floor.transform().SetPosition({0, -3, 0});
    ContactCounter* counter = nullptr;
    GameObject& ball = MakeBall(scene, {0, 0, 0}, &counter);
    driver.RunSeconds(2.0f);
    // The moved floor's top is at -3 + 0.5 = -2.5, and the ball's radius of 0.2 puts its centre at
    // -2.3.
    EXPECT_NEAR(ball.transform().position().y, -2.3f, 0.02f);
    floor.SetActive(false);
    driver.RunSeconds(0.5f);
    // Box2D lets resting bodies sleep, so switching off the floor must also set the ball moving
    // again. A centre below -2.5 is lower than the old floor top, where it could not be if still
    // held up.
    EXPECT_LT(ball.transform().position().y, -2.5f);
}

TEST(Physics, StaticBodiesMovedWhileNothingElseWasThereAreWhereCodePutThemWhenABallComes) {
    // A world of static bodies alone is not stepped; the floor's moves are taken by the first step
    // that has a body to move.
    Scene scene;
    HeadlessDriver driver(scene);
    GameObject& floor = MakeFloor(scene);
    for (int frame = 0; frame < 30; ++frame) {
        // The last pass, frame 29, leaves the floor at -2.9.
        floor.transform().SetPosition({0.0f, -0.1f * static_cast<float>(frame), 0.0f});
        driver.RunFrames(1);
    }
    ContactCounter* counter = nullptr;
    GameObject& ball = MakeBall(scene, {0, 0, 0}, &counter);
    driver.RunSeconds(2.0f);
    EXPECT_NEAR(ball.transform().position().y, -2.9f + 0.7f, 0.02f);  // on the floor's top at -2.4
    EXPECT_GE(counter->collisions, 1);
    // Gone again, the ball leaves the floor to be moved unstepped, and a new one finds it moved.
    scene.Destroy(ball);
    driver.RunFrames(1);
    // The floor's top is now at 1.5, so the next ball should rest at 1.7. If the floor were still
    // at its old -2.9, the ball would fall past that height.
    floor.transform().SetPosition({0.0f, 1.0f, 0.0f});
    driver.RunFrames(5);
    // This also points the counter at the new ball's component, replacing the pointer to the
    // destroyed one's.
    GameObject& second = MakeBall(scene, {0, 3, 0}, &counter);
    driver.RunSeconds(2.0f);
    EXPECT_NEAR(second.transform().position().y, 1.7f, 0.02f);
}

TEST(Physics, VelocityAndAngularVelocityUseWorldUnitsAndDegrees) {
    Scene scene;
    HeadlessDriver driver(scene);
    // Without gravity nothing changes the ball's velocity, so one second at 2 units per second
    // should end at x = 2.
    scene.physics().SetGravity({0, 0});
    ContactCounter* counter = nullptr;
    GameObject& ball = MakeBall(scene, {0, 0, 0}, &counter);
    ball.rigidbody()->SetVelocity({2, 0});
    // Box2D itself works in radians, so a missing conversion on the way in or out would put the
    // turn far from 90 degrees.
    ball.rigidbody()->SetAngularVelocity(90);
    driver.RunSeconds(1.0f);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball.transform().rotation(), 90.0f, 1.0f);
    EXPECT_NEAR(ball.rigidbody()->angularVelocity(), 90.0f, 0.01f);
}
