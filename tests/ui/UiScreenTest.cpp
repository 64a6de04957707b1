// Sliding screens and button pops on real time: at several frame rates, with single long frames,
// and while the game is paused.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "ui/TouchButton.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Platform::Vector2;

// One screen with two elements that leave in opposite directions, so a single show or hide
// exercises both groups. The button sits on the upper element, whose scale the button test reads.
struct ScreenScene {
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    UiScreen* screen = nullptr;
    Platform::RectTransform* up = nullptr;    // leaves towards +y
    Platform::RectTransform* down = nullptr;  // leaves towards -y
    TouchButton* button = nullptr;

    explicit ScreenScene(float frameTime) {
        driver.SetFrameTime(frameTime);
        scene.Create("screen", [&](Platform::GameObject& o) {
            auto& canvas = o.AddComponent<Platform::Canvas>();
            // Starts switched off, so that a test can see StartShowing switch it on.
            canvas.SetEnabled(false);
            screen = &o.AddComponent<UiScreen>();
            screen->myCanvas = &canvas;
            screen->myRect = &canvas.rectTransform();
            // Walks over the addresses of the two members, so that each child's setup stores its
            // transform in the right one; comparing with &up gives the button to the first child
            // only.
            for (auto* target : {&up, &down}) {
                o.CreateChild("element", [&](Platform::GameObject& e) {
                    *target = &e.AddComponent<Platform::RectTransform>(Platform::RectLayout::Point(
                        {0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, 20.0f}, {100.0f, 100.0f}));
                    if (target == &up) {
                        button = &e.AddComponent<TouchButton>();
                    }
                });
            }
            // The groups copy the pointers that the child setup has just filled, so they must be
            // built after the loop, and SetPositions must follow once both are complete.
            screen->group1.push_back({up, {}, {}, {}, {}});
            screen->group2.push_back({down, {}, {}, {}, {0.0f, 0.0f, 350.0f}});
            screen->SetPositions();
        });
    }
};

// The parameter is the frame rate in frames a second.
class ScreenTiming : public testing::TestWithParam<int> {};

TEST_P(ScreenTiming, AShowAndAHideTakeTheirTimeOfRealTimeEvenWhilePaused) {
    const float frame = 1.0f / static_cast<float>(GetParam());
    ScreenScene s(frame);
    s.scene.time().SetTimeScale(0.0f);  // paused: screens slide all the same
    EXPECT_EQ(s.up->anchoredPosition(), Vector2(10.0f, 20.0f));
    s.screen->StartShowing();
    EXPECT_TRUE(s.screen->canvasEnabled());  // at once, before the first frame of movement
    // Showing starts from the hidden place, 300 units away on the y axis: 20 + 300 = 320 for the
    // upper element and 20 - 300 = -280 for the lower.
    EXPECT_EQ(s.up->anchoredPosition(), Vector2(10.0f, 320.0f));
    EXPECT_EQ(s.down->anchoredPosition(), Vector2(10.0f, -280.0f));
    int frames = 0;
    while (s.screen->sliding()) {
        s.driver.Step();
        ++frames;
        // Decelerating into place, on its axis only, never past it.
        EXPECT_GE(s.up->anchoredPosition().y, 20.0f);
        EXPECT_EQ(s.up->anchoredPosition().x, 10.0f);
    }
    // A slide ends on a whole frame, so the counted time may miss the nominal time by up to one
    // frame, 0.05 s at 20 frames a second; the 1e-4 covers float rounding.
    EXPECT_NEAR(static_cast<float>(frames) * frame, UiScreen::DefaultTransitionTime, frame + 1e-4f);
    EXPECT_EQ(s.up->anchoredPosition(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(s.down->localEulerAngles().z, 0.0f);

    // The rotation turns the long way (350 degrees), never wrapping round to -10.
    s.screen->StartHiding();
    // A turn along the shortest arc would go from 0 through negative angles to -10, which this
    // bound catches at every frame.
    while (s.screen->sliding()) {
        s.driver.Step();
        EXPECT_GE(s.down->localEulerAngles().z, -1e-3f);
    }
    EXPECT_FALSE(s.screen->canvasEnabled());
    EXPECT_EQ(s.down->anchoredPosition(), Vector2(10.0f, -280.0f));
    EXPECT_NEAR(s.down->localEulerAngles().z, 350.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ScreenTiming, testing::Values(20, 60, 144));

// A single frame of 1 s spans more than the whole slide. The movement has to stop at its target
// and not carry on in proportion to the time passed.
TEST(UiScreen, ALongFrameEndsASlideAtItsPlace) {
    ScreenScene s(1.0f / 60.0f);
    s.screen->StartShowing();
    s.driver.SetFrameTime(1.0f);
    s.driver.Step();
    EXPECT_FALSE(s.screen->sliding());
    EXPECT_EQ(s.up->anchoredPosition(), Vector2(10.0f, 20.0f));
}

// The hide is cut off after 0.1 s. Were it to run on beside the new show, its end would switch the
// canvas off and leave the element at its hidden place.
TEST(UiScreen, ANewSlideStopsTheOneRunning) {
    ScreenScene s(1.0f / 60.0f);
    s.screen->StartShowing();
    s.driver.RunFrames(30);
    s.screen->StartHiding();
    s.driver.RunFrames(6);
    s.screen->StartShowing();  // before the hide has ended
    s.driver.RunFrames(30);
    EXPECT_TRUE(s.screen->canvasEnabled());
    EXPECT_EQ(s.up->anchoredPosition(), Vector2(10.0f, 20.0f));
}

TEST(TouchButton, HeldItSettlesPressedAndATapEndsAtRestAlsoWhilePaused) {
    for (const int fps : {20, 60, 144}) {
        SCOPED_TRACE(fps);
        ScreenScene s(1.0f / static_cast<float>(fps));
        s.scene.time().SetTimeScale(0.0f);
        s.button->StartSequence(s.button->ScaleUp());
        // Half a second at each of the rates: 10, 30 and 72 frames.
        s.driver.RunFrames(fps / 2);
        EXPECT_NEAR(s.up->localScale().x, TouchButton::DefaultScaleTo, 1e-4f);
        EXPECT_NEAR(s.up->localScale().y, TouchButton::DefaultScaleTo, 1e-4f);
        s.button->StartSequence(s.button->ScaleDown());
        s.driver.RunFrames(fps / 2);
        // The rest size is compared exactly, unlike the pressed size: a pop that ended merely near
        // 1 would leave the button slightly off scale after a tap.
        EXPECT_EQ(s.up->localScale().x, 1.0f);

        // A quick tap: the release's pop starts later and ends later, at the rest size.
        s.button->StartSequence(s.button->ScaleUp());
        // One frame lasts from about 7 ms at 144 frames a second to 50 ms at 20, so the release
        // comes very soon after the press.
        s.driver.RunFrames(1);
        s.button->StartSequence(s.button->ScaleDown());
        s.driver.RunFrames(fps / 2);
        EXPECT_EQ(s.up->localScale().x, 1.0f);
        EXPECT_EQ(s.up->localScale().y, 1.0f);
    }
}

}  // namespace
}  // namespace Mellop::Core
