// The primary touch as the scene latches it frame by frame, and the presses the UI sees.
#include <gtest/gtest.h>

#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"

using namespace Mellop::Platform;

// Without a Graphics the screen is the 1080 x 1920 reference; SetTouch takes window pixels (y down)
// and the touch reports screen pixels (y up).
TEST(TouchInput, ATouchBeginsMovesAndEnds) {
    Scene scene;
    HeadlessDriver driver(scene);
    const PrimaryTouch& touch = scene.input().primaryTouch();
    driver.Step();
    EXPECT_FALSE(touch.inProgress);

    // Step 1: the finger goes down.
    driver.SetTouch(true, {100, 1820});
    driver.Step();
    EXPECT_TRUE(touch.inProgress);
    EXPECT_EQ(touch.startPosition, Vector2(100, 100));
    EXPECT_EQ(touch.position, Vector2(100, 100));
    EXPECT_EQ(touch.delta, Vector2(0, 0));
    const double began = scene.time().realtimeSinceStartup();
    EXPECT_DOUBLE_EQ(touch.startTime, began);

    // Step 2: it moves right and up; the start stays.
    driver.SetTouch(true, {130, 1800});
    driver.Step();
    EXPECT_EQ(touch.position, Vector2(130, 120));
    EXPECT_EQ(touch.delta, Vector2(30, 20));
    EXPECT_EQ(touch.startPosition, Vector2(100, 100));
    EXPECT_DOUBLE_EQ(touch.startTime, began);

    // Step 3: held still, the delta is zero.
    driver.Step();
    EXPECT_EQ(touch.delta, Vector2(0, 0));
    EXPECT_TRUE(touch.inProgress);

    // Step 4: lifted.
    driver.SetTouch(false, {130, 1800});
    driver.Step();
    EXPECT_FALSE(touch.inProgress);
    EXPECT_EQ(touch.position, Vector2(130, 120));  // the last values stay readable
}

TEST(TouchInput, ATapBetweenTwoFramesIsNeverSeenAsATouchButReachesTheUi) {
    Scene scene;
    HeadlessDriver driver(scene);
    driver.Step();
    driver.SetTouch(true, {500, 500});
    driver.SetTouch(false, {500, 500});
    driver.Step();
    EXPECT_FALSE(scene.input().primaryTouch().inProgress);
    EXPECT_FALSE(scene.input().pointerDown());
    ASSERT_EQ(scene.input().transitions().size(), 2u);
    EXPECT_TRUE(scene.input().transitions()[0].down);
    EXPECT_FALSE(scene.input().transitions()[1].down);
    driver.Step();
    EXPECT_TRUE(scene.input().transitions().empty());
}

TEST(TouchInput, ALiftAndPressBetweenFramesContinuesTheSameTouch) {
    Scene scene;
    HeadlessDriver driver(scene);
    driver.SetTouch(true, {100, 1820});
    driver.Step();
    const double began = scene.input().primaryTouch().startTime;
    driver.SetTouch(false, {100, 1820});
    driver.SetTouch(true, {200, 1820});
    driver.Step();
    const PrimaryTouch& touch = scene.input().primaryTouch();
    EXPECT_TRUE(touch.inProgress);
    EXPECT_DOUBLE_EQ(touch.startTime, began);
    EXPECT_EQ(touch.startPosition, Vector2(100, 100));
    EXPECT_EQ(touch.delta, Vector2(100, 0));
}

TEST(TouchInput, ATouchStartsWhereTheFingerWentDownWithinTheFrame) {
    Scene scene;
    HeadlessDriver driver(scene);
    driver.SetTouch(true, {100, 1820});
    driver.SetTouch(true, {160, 1820});  // moved before the frame began
    driver.Step();
    EXPECT_EQ(scene.input().primaryTouch().startPosition, Vector2(100, 100));
    EXPECT_EQ(scene.input().primaryTouch().position, Vector2(160, 100));
}
