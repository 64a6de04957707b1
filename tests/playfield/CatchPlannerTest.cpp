#include "playfield/CatchPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "BotScene.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "playfield/CatcherSteering.h"
#include "playfield/GameArea.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;

namespace {

// The catcher on the bot's playfield steered by a planner of the test's own, frame by frame, with
// the finger put where the steering model says.
struct PlannerRig {
    BotScene scene{AutoplayStyle{}};
    CatcherSteering model{*scene.catcher, static_cast<float>(PlayfieldScene::FrameTime)};
    CatchPlanner planner;
    float follow = 0.0f;

    PlannerRig() {
        // The bot's finger comes down and the catcher takes it up.
        for (int i = 0; i < 120 && scene.catcher->state != Catcher::State::InControl; ++i) {
            scene.Frame(1.0f);
        }
        follow = static_cast<float>(PlayfieldScene::FrameTime) * scene.catcher->moveLerp;
        Observe();
    }
    std::int64_t now() const { return model.frame(); }
    void Observe() { model.Observe(scene.field.scene.time().frameCount()); }
    // One frame with the finger where it brings the root to `aim`.
    void Step(float aim) {
        const float worldX = model.FingerFor(aim, follow);
        const float y = scene.catcher->area->CatchFromCenter().y;
        const Mellop::Platform::Vector3 screen = scene.field.camera->WorldToScreenPoint({worldX, y, 0.0f});
        scene.field.driver.SetTouch(true, {screen.x, scene.field.scene.input().screenSize().y - screen.y});
        scene.field.Frame();
        Observe();
    }
};

}  // namespace

TEST(CatchPlanner, SolvesAfreshWhenATargetChangesOrTheRootIsNotWhereThePlanPutIt) {
    PlannerRig rig;
    const std::int64_t start = rig.now();
    std::vector<PlanTarget> targets{{start + 16, 1.2f, PlanTarget::Aim::Catch, 0.25f},
                                    {start + 70, -1.0f, PlanTarget::Aim::Catch, 0.25f}};
    // The first catch sets the catcher going, so that the model sees the lag's phase (until then
    // it takes every frame for a sample and every frame solves); it is decided before the checks.
    float aim = rig.model.root();
    while (rig.now() < start + 20) {
        aim = rig.planner.Plan(rig.model, rig.follow, targets).value_or(aim);
        rig.Step(aim);
        if (targets.front().frame <= rig.now()) {
            targets.erase(targets.begin());
        }
    }
    ASSERT_TRUE(rig.model.phaseKnown());
    const auto solvesAfter = [&](auto change) {
        const long long before = rig.planner.solves();
        change();
        aim = rig.planner.Plan(rig.model, rig.follow, targets).value_or(aim);
        rig.Step(aim);
        return rig.planner.solves() - before;
    };
    EXPECT_EQ(solvesAfter([] {}), 0);
    EXPECT_EQ(solvesAfter([&] { targets[0].x = -0.9f; }), 1);
    EXPECT_EQ(solvesAfter([] {}), 0);
    EXPECT_EQ(solvesAfter([&] { targets.push_back({start + 90, 0.0f, PlanTarget::Aim::Catch, 0.25f}); }), 1);
    EXPECT_EQ(solvesAfter([&] { rig.Step(aim + 0.3f); }), 1);  // the catcher went elsewhere
    EXPECT_EQ(solvesAfter([&] { targets[0].distance = 0.2f; }), 1);
    EXPECT_EQ(solvesAfter([] {}), 0);
    // The same targets in another order are the same plan.
    EXPECT_EQ(solvesAfter([&] { std::reverse(targets.begin(), targets.end()); }), 0);
}

TEST(CatchPlanner, ASetNoWayMeetsIsSolvedOnceAFrame) {
    PlannerRig rig;
    const std::int64_t start = rig.now();
    // Catches at both edges a frame apart: no way has them both.
    std::vector<PlanTarget> targets{{start + 10, -2.5f, PlanTarget::Aim::Catch, 0.25f},
                                    {start + 11, 2.5f, PlanTarget::Aim::Catch, 0.25f}};
    EXPECT_FALSE(rig.planner.Plan(rig.model, rig.follow, targets));
    EXPECT_EQ(rig.planner.solves(), 1);
    std::reverse(targets.begin(), targets.end());
    EXPECT_FALSE(rig.planner.Plan(rig.model, rig.follow, targets));
    EXPECT_EQ(rig.planner.solves(), 1);
    // One of them alone can be had; the pair is solved again in the next frame.
    ASSERT_TRUE(rig.planner.Plan(rig.model, rig.follow, std::span(targets).first(1)));
    EXPECT_EQ(rig.planner.solves(), 2);
    EXPECT_FALSE(rig.planner.Plan(rig.model, rig.follow, targets));
    EXPECT_EQ(rig.planner.solves(), 2);
    rig.Step(rig.model.root());
    EXPECT_FALSE(rig.planner.Plan(rig.model, rig.follow, targets));
    EXPECT_EQ(rig.planner.solves(), 3);
}
