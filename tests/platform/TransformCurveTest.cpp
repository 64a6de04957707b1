// Transform hierarchy maths and authored curves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

using namespace Mellop::Platform;

TEST(Transform, WorldValuesComposeThroughParents) {
    Scene scene;
    GameObject& parent = scene.Create("p", {}, nullptr, {2, 0, 1});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("c", {1, 0, 0.5f});
    // The child's offset is scaled, then turned, then moved by the parent: (1, 0) becomes (2, 0),
    // then (0, 2), then (2, 2). Depth only adds here, 1 + 0.5, as the z scale is 1.
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 1.5f);
    child.transform().SetLocalRotation(10);
    EXPECT_FLOAT_EQ(child.transform().rotation(), 100.0f);
    EXPECT_FLOAT_EQ(child.transform().lossyScale().x, 2.0f);

    // A world position is set through the turned and scaled parent, so reading it back must undo
    // both.
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5f);
}

TEST(Transform, ReparentingCanKeepTheWorldPose) {
    Scene scene;
    GameObject& a = scene.Create("a", {}, nullptr, {5, 5, 0});
    GameObject& b = scene.Create("b", {}, nullptr, {1, 2, 0});
    b.transform().SetParent(&a.transform(), true);
    // Keeping the world pose rewrites the local position relative to the new parent: 1 - 5 = -4.
    EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, -4.0f, 1e-5f);
    // b already hangs under a, so this would close a cycle in the hierarchy.
    EXPECT_THROW(a.transform().SetParent(&b.transform()), std::logic_error);
}

TEST(AnimationCurve, HermiteSegmentsAndConstantEnds) {
    // value = t^2 on [0, 1]: tangents 0 and 2 make the cubic exact.
    const AnimationCurve c({{0, 0, 0, 0}, {1, 1, 2, 2}});
    struct Case {
        float t, expected;
    };
    // Times outside the keys, -1 and 3, hold the value of the nearest end key.
    for (const Case k :
         {Case{-1, 0}, Case{0, 0}, Case{0.5f, 0.25f}, Case{0.25f, 0.0625f}, Case{1, 1}, Case{3, 1}}) {
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-6f) << k.t;
    }
    // The line runs from (0, 1) to (2, 5), a slope of 2, so 1 + 0.5 * 2 = 2.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 2, 5).Evaluate(0.5f), 2.0f);
    // A curve without keys evaluates to zero.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0.0f);
}

TEST(AnimationCurve, LoadsFromJsonWithMissingMembersAsZero) {
    const auto json = nlohmann::json::parse(R"({"keys":[{"time":1,"value":3},{"time":0,"value":1}]})");
    const AnimationCurve c = AnimationCurve::FromJson(json);
    EXPECT_FLOAT_EQ(c.StartTime(), 0.0f);     // sorted
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.0f);  // flat tangents: smoothstep midpoint
    // Tangents may be left out of a key, but the keys array itself is required.
    EXPECT_THROW(AnimationCurve::FromJson(nlohmann::json::parse("{}")), nlohmann::json::exception);
}
