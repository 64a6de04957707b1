/*
 * Runs two PersistentObjects components in one Scene: the first becomes the shared instance and
 * spawns the save system, and the second destroys its own object without spawning. The instance
 * outlives single calls as shared state, so the test ends by destroying its holder and checking
 * that the pointer is cleared.
 */
#include "core/PersistentObjects.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"

using Mellop::Core::PersistentObjects;
using Mellop::Platform::GameObject;
using Mellop::Platform::Scene;
using Mellop::Platform::Template;

TEST(PersistentObjects, TheSaveSystemIsSpawnedOnceAndASecondCopyRemovesItself) {
    Scene scene;
    int spawned = 0;
    const Template saveSystem("SaveSystem", [&](GameObject&) { ++spawned; });
    auto build = [&](GameObject& o) { o.AddComponent<PersistentObjects>().saveSystem = saveSystem; };
    GameObject& first = scene.Create("PersistentObjects", build);
    GameObject& second = scene.Create("PersistentObjects again", build);
    EXPECT_EQ(spawned, 1);
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_TRUE(second.IsDestroyed());
    // Destroyed objects are marked at once; the count is taken after a frame has run.
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(scene.ObjectCount(), 2u);  // the first and the save system
    EXPECT_NE(PersistentObjects::instance(), nullptr);

    scene.Destroy(first);
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(PersistentObjects::instance(), nullptr);
}
