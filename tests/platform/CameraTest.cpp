// The camera component: projection from its object's place, and following camera views.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/CameraView.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"

using namespace Mellop::Platform;

namespace {

CameraView& MakeView(Scene& scene, Vector3 at, int priority) {
    CameraView* view = nullptr;
    scene.Create(
        "view", [&](GameObject& o) { view = &o.AddComponent<CameraView>(priority); }, nullptr, at);
    return *view;
}

}  // namespace

TEST(Camera, ProjectsFromWhereItsObjectIs) {
    Scene scene;
    Camera* camera = nullptr;
    scene.Create("camera", [&](GameObject& o) { camera = &o.AddComponent<Camera>(); }, nullptr, {0, 3, -10});
    const Vector3 corner = camera->ScreenToWorldPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(corner.x, -2.8125f);
    EXPECT_FLOAT_EQ(corner.y, -2.0f);
    EXPECT_FLOAT_EQ(corner.z, 0.0f);
    const Vector3 back = camera->WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
}

TEST(Camera, FollowsTheViewOfHighestPriorityWithAnEasedBlend) {
    Scene scene;
    HeadlessDriver driver(scene, 0.05f);
    Camera* camera = nullptr;
    scene.Create("camera", [&](GameObject& o) { camera = &o.AddComponent<Camera>(); }, nullptr, {0, 0, -10});
    CameraView& home = MakeView(scene, {0, 0, -10}, 1);
    CameraView& menu = MakeView(scene, {0, 10, -10}, 0);
    menu.orthographicSize = 7;

    // Step 1: the first view is taken at once.
    driver.RunFrames(2);
    EXPECT_EQ(camera->activeView(), &home);
    EXPECT_FALSE(camera->isBlending());

    // Step 2: raising the other view's priority blends there over half a second.
    menu.SetPriority(2);
    driver.Step();
    EXPECT_EQ(camera->activeView(), &menu);
    EXPECT_TRUE(camera->isBlending());
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0.0f);  // the blend starts where it was
    driver.RunFrames(5);                                      // 0.25 s: halfway, eased
    EXPECT_NEAR(camera->transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, 6.0f, 1e-3f);
    driver.RunFrames(2);  // 0.35 s: an eased blend is past the straight line
    EXPECT_GT(camera->transform().position().y, 7.0f);
    driver.RunFrames(3);
    EXPECT_FALSE(camera->isBlending());
    EXPECT_FLOAT_EQ(camera->transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);

    // Step 3: it runs on real time, so it blends while the game is paused; equal priorities go to
    // the view given its priority last.
    scene.time().SetTimeScale(0);
    home.SetPriority(2);
    driver.RunFrames(11);
    EXPECT_EQ(camera->activeView(), &home);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0.0f);

    // Step 4: a view that goes away hands the camera to the next one.
    home.gameObject().SetActive(false);
    driver.RunFrames(11);
    EXPECT_EQ(camera->activeView(), &menu);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 10.0f);
}
