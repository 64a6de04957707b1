// The gameplay scene's templates by name: what the records name is spawned, turned and removed in
// time; an empty name is no effect, an unknown one a content error said once.
#include <gtest/gtest.h>

#include "content/TemplateCatalogue.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {
namespace {

TEST(TemplateCatalogue, SpawnsTheNamedTemplateTurnedAndRemovesItAfterItsLifetime) {
    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene, 0.1f);
    TemplateCatalogue catalogue(scene);
    std::vector<Platform::GameObject*> made;
    catalogue.Add({"Spark", [&](Platform::GameObject& o) { made.push_back(&o); }});
    catalogue.Add({"Other", [](Platform::GameObject&) {}});
    ASSERT_NE(catalogue.Find("Spark"), nullptr);
    EXPECT_EQ(catalogue.Find("Nothing"), nullptr);

    catalogue.Spawn("Spark", {1.0f, 2.0f, 0.0f}, 15.0f, 0.5f);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->transform().position(), (Platform::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(made[0]->transform().localRotation(), 15.0f);
    catalogue.Spawn("Spark", {}, 0.0f, 0.0f);  // no lifetime: it stays
    EXPECT_EQ(scene.ObjectCount(), 2u);
    driver.RunFrames(6);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(TemplateCatalogue, AnEmptyNameIsNoEffectAndAnUnknownOneIsLoggedOnce) {
    Platform::Scene scene;
    TemplateCatalogue catalogue(scene);
    Platform::LogCapture log;
    catalogue.Spawn("", {}, 0.0f, 1.0f);
    EXPECT_EQ(log.Lines().size(), 0u);
    catalogue.Spawn("Confetti", {}, 0.0f, 1.0f);
    catalogue.Spawn("Confetti", {}, 0.0f, 1.0f);
    catalogue.Spawn("Streamers", {}, 0.0f, 1.0f);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
    EXPECT_EQ(log.Count("\"Confetti\""), 1);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace Mellop::Core
