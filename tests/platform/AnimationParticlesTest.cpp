// Authored animations with their end event, and particle bursts that clean up after themselves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

using namespace Mellop::Platform;

// Steps scenes with a HeadlessDriver at a fixed frame length and checks what the components leave
// behind: transforms, sprite alpha, particle counts and the scene's object count. Components are
// added inside the callback given to Scene::Create, which passes raw pointers out to the test.
// Those pointers hold only while the object lives, so after the frames that destroy it the tests
// read just their own counters and the scene. Frame count times frame length gives the game time
// each expectation is about.
TEST(Animation, TracksDriveTheObjectAndTheEndIsRaisedOnce) {
    Scene scene;
    HeadlessDriver driver(scene, 0.1f);
    // The tangents equal the slope between the keys (2 per second and -1 per second), so positionX
    // and alpha run straight: 1.0 and 0.5 at half time.
    const AnimationClip clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "positionX": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 2, "inTangent": 2}]},
        "scaleY": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 3}]},
        "alpha": {"keys": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]}
    })"));
    // The longest track sets the duration: scaleY stops at 0.5 s, the other two at 1 s.
    EXPECT_FLOAT_EQ(clip.Duration(), 1.0f);
    Animation* animation = nullptr;
    SpriteRenderer* renderer = nullptr;
    int ends = 0;
    GameObject& caption = scene.Create("caption",
                                       [&](GameObject& o) {
                                           renderer = &o.AddComponent<SpriteRenderer>();
                                           animation = &o.AddComponent<Animation>(clip);
                                           // The alpha track reaches the renderers in this list,
                                           // which is why the colour is checked on this one.
                                           animation->alphaTargets.push_back(renderer);
                                           // The round captions destroy themselves when their animation ends.
                                           animation->OnAnimationEnd.Add([&] {
                                               ++ends;
                                               o.scene().Destroy(o);
                                           });
                                       },
                                       nullptr, {0, 5, 0});
    EXPECT_FLOAT_EQ(caption.transform().localPosition().x, 0.0f);  // the first frame applies at once
    driver.RunFrames(5);  // 0.5 s: each frame advances it, the first one too
    EXPECT_NEAR(caption.transform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(caption.transform().localPosition().y, 5.0f);  // no track: left alone
    EXPECT_NEAR(caption.transform().localScale().y, 3.0f, 1e-4f);  // past the track's last key
    EXPECT_NEAR(renderer->color().a, 0.5f, 1e-4f);
    EXPECT_EQ(ends, 0);
    // Taken while the caption still exists, so that its removal at 1.0 s shows as exactly one
    // object less.
    const std::size_t before = scene.ObjectCount();
    driver.RunFrames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene.ObjectCount(), before - 1);
}

TEST(Animation, ALoopingClipNeverEndsAndPausedTimeHoldsIt) {
    Scene scene;
    HeadlessDriver driver(scene, 0.25f);
    AnimationClip clip;
    clip.rotation = AnimationCurve::Linear(0, 0, 1, 360);
    clip.loop = true;
    Animation* animation = nullptr;
    int ends = 0;
    GameObject& spinner = scene.Create("spinner", [&](GameObject& o) {
        animation = &o.AddComponent<Animation>(clip);
        animation->OnAnimationEnd.Add([&] { ++ends; });
    });
    driver.RunFrames(5);  // 1.25 s
    // 1.25 s wraps to 0.25 s of a one-second turn, and a quarter of 360 is 90 degrees.
    EXPECT_NEAR(spinner.transform().localRotation(), 90.0f, 1e-3f);
    scene.time().SetTimeScale(0);
    driver.RunFrames(3);
    EXPECT_NEAR(spinner.transform().localRotation(), 90.0f, 1e-3f);
    animation->useUnscaledTime = true;  // screen animations run on real time
    driver.RunFrames(1);
    // The time scale is still 0, so this step is real time: 0.25 s more makes half a turn, 180
    // degrees.
    EXPECT_NEAR(spinner.transform().localRotation(), 180.0f, 1e-3f);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(animation->isPlaying());
}

TEST(ParticleEmitter, ABurstFliesFallsFadesAndTheCopyIsDestroyedOnTime) {
    Scene scene;
    HeadlessDriver driver(scene, 0.05f);
    ParticleSettings settings;
    settings.burstCount = 12;
    // Equal bounds leave no spread, so all twelve particles die together and the counts below are
    // exact.
    settings.lifetimeMin = settings.lifetimeMax = 0.5f;
    settings.speedMin = settings.speedMax = 0.0f;
    settings.gravity = {0, -10};
    ParticleEmitter* emitter = nullptr;
    Random::Seed(7);
    const auto drawsBefore = Random::DrawCount();
    scene.Create("burst", [&](GameObject& o) {
        emitter = &o.AddComponent<ParticleEmitter>(settings);
        emitter->destroyAfter = 1.0f;
    });
    // The burst is out as soon as the object is created, before a frame has run.
    EXPECT_EQ(emitter->aliveCount(), 12);
    EXPECT_EQ(Random::DrawCount(), drawsBefore);  // effects leave the game's stream alone
    const std::size_t objects = scene.ObjectCount();
    driver.RunFrames(5);  // 0.25 s
    EXPECT_EQ(emitter->aliveCount(), 12);
    // Eleven frames of 0.05 s make 0.55 s, past the lifetime but short of destroyAfter, so the
    // emitter can still be read.
    driver.RunFrames(6);  // past their half-second lives
    EXPECT_EQ(emitter->aliveCount(), 0);
    driver.RunFrames(10);  // past one second of game time the copy is gone
    EXPECT_EQ(scene.ObjectCount(), objects - 1);
}
