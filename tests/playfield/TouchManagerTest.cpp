// The touch manager over the platform's primary touch, frame by frame: what it reports on the
// frames a touch begins, moves and ends, and what happens to touches outside play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "playfield/CatcherScene.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core::Testing {
namespace {

struct TouchScene {
    FakeGameplayScreen screens;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    TouchManager* touch = nullptr;
    std::vector<std::string> events;

    TouchScene() {
        Platform::Camera* camera = nullptr;
        scene.Create("Camera", [&](Platform::GameObject& o) { camera = &o.AddComponent<Platform::Camera>(); },
                     nullptr, {0.0f, 0.0f, -10.0f});
        scene.Create("Touch", [&](Platform::GameObject& o) {
            touch = &o.AddComponent<TouchManager>();
            touch->cam = camera;
            touch->screens = &screens;
        });
        touch->OnTouchStarted.Add([this] { events.push_back("started"); });
        touch->OnTouchEnded.Add([this] { events.push_back("ended"); });
        driver.Step();
    }
};

TEST(TouchManager, ATouchReportsItsStartThenItsMovesInScreenAndWorldUnits) {
    TouchScene t;
    EXPECT_FLOAT_EQ(t.touch->camZ, -10.0f);
    // On the frame it begins the start fields are set before the event, the current ones after it.
    Vector2 seenPos{-1.0f, -1.0f};
    Vector2 seenStartWorld;
    t.touch->OnTouchStarted.Add([&] {
        seenPos = t.touch->touchPos;
        seenStartWorld = t.touch->touchStartWorldPos;
    });

    // Step 1: down at world (1, 0.5).
    t.driver.SetTouch(true, WindowOf({1.0f, 0.5f}));
    t.driver.Step();
    EXPECT_EQ(t.events, std::vector<std::string>{"started"});
    EXPECT_TRUE(TouchManager::TouchActive());
    EXPECT_EQ(seenPos, Vector2(0.0f, 0.0f));
    EXPECT_EQ(seenStartWorld, Vector2(1.0f, 0.5f));
    EXPECT_EQ(TouchManager::TouchStartPos(), Vector2(732.0f, 1056.0f));  // pixels, y up
    EXPECT_EQ(TouchManager::TouchWorldPos(), Vector2(1.0f, 0.5f));
    EXPECT_FLOAT_EQ(TouchManager::TouchStartTime(),
                    static_cast<float>(t.scene.time().realtimeSinceStartup()));
    const float began = TouchManager::TouchStartTime();

    // Step 2: it moves; the start stays.
    t.driver.SetTouch(true, WindowOf({1.5f, -1.0f}));
    t.driver.Step();
    EXPECT_EQ(TouchManager::TouchWorldPos(), Vector2(1.5f, -1.0f));
    EXPECT_EQ(TouchManager::TouchDelta(), Vector2(96.0f, -288.0f));
    EXPECT_EQ(TouchManager::TouchStartWorldPos(), Vector2(1.0f, 0.5f));
    EXPECT_EQ(TouchManager::TouchStartTime(), began);

    // Step 3: lifted elsewhere; only the flag and the event change.
    t.driver.SetTouch(false, WindowOf({2.0f, 2.0f}));
    t.driver.Step();
    EXPECT_EQ(t.events, (std::vector<std::string>{"started", "ended"}));
    EXPECT_FALSE(TouchManager::TouchActive());
    EXPECT_EQ(TouchManager::TouchWorldPos(), Vector2(1.5f, -1.0f));
}

TEST(TouchManager, ATouchBegunAndEndedBetweenTwoFramesIsNeverSeen) {
    TouchScene t;
    t.driver.SetTouch(true, WindowOf({0.0f, 0.0f}));
    t.driver.SetTouch(false, WindowOf({0.0f, 0.0f}));
    t.driver.RunFrames(3);
    EXPECT_TRUE(t.events.empty());
    EXPECT_FALSE(t.touch->touchActive);
}

TEST(TouchManager, OutsidePlayNothingChangesAndPlayPicksUpWhereTheFingerIs) {
    TouchScene t;
    // Leaving play with the finger down and coming back after lifting it ends the touch on the
    // first frame of play.
    t.driver.SetTouch(true, WindowOf({0.5f, 0.0f}));
    t.driver.Step();
    t.screens.playing = false;
    t.driver.SetTouch(true, WindowOf({1.0f, 0.0f}));
    t.driver.Step();
    EXPECT_EQ(TouchManager::TouchWorldPos(), Vector2(0.5f, 0.0f));  // frozen outside play
    t.driver.SetTouch(false, WindowOf({1.0f, 0.0f}));
    t.driver.RunFrames(5);
    EXPECT_EQ(t.events, std::vector<std::string>{"started"});
    EXPECT_TRUE(t.touch->touchActive);
    t.screens.playing = true;
    t.driver.Step();
    EXPECT_EQ(t.events, (std::vector<std::string>{"started", "ended"}));

    // A touch that begins outside play starts on the first frame of play, from where it began.
    t.screens.playing = false;
    t.driver.SetTouch(true, WindowOf({-1.0f, 1.0f}));
    t.driver.Step();
    t.driver.SetTouch(true, WindowOf({-0.5f, 1.0f}));
    t.driver.Step();
    EXPECT_EQ(t.events.size(), 2u);
    t.screens.playing = true;
    t.driver.Step();
    EXPECT_EQ(t.events.back(), "started");
    EXPECT_EQ(TouchManager::TouchStartWorldPos(), Vector2(-1.0f, 1.0f));
    EXPECT_EQ(TouchManager::TouchWorldPos(), Vector2(-0.5f, 1.0f));
}

}  // namespace
}  // namespace Mellop::Core::Testing
