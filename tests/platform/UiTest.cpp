// UI trees: anchoring through the tree, hit testing order, and the pointer events a tap or a drag
// delivers, driven headless frame by frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/Button.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/SceneDrawing.h"
#include "platform/Slider.h"

using namespace Mellop::Platform;
using namespace Mellop::Platform::Testing;

namespace {

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
}

// Records the events an element gets, in order.
void Listen(RectTransform& r, std::vector<std::string>& log, const std::string& tag) {
    r.OnPointerDown.Add([&log, tag](const PointerEventData&) { log.push_back(tag + ".down"); });
    r.OnPointerUp.Add([&log, tag](const PointerEventData&) { log.push_back(tag + ".up"); });
    r.OnPointerClick.Add([&log, tag](const PointerEventData&) { log.push_back(tag + ".click"); });
}

void ListenToDrags(RectTransform& r, std::vector<std::string>& log, const std::string& tag) {
    r.OnBeginDrag.Add([&log, tag](const PointerEventData&) { log.push_back(tag + ".begin"); });
    r.OnDrag.Add([&log, tag](const PointerEventData&) {
        if (log.empty() || log.back() != tag + ".drag") {
            log.push_back(tag + ".drag");  // a run of drags counts once
        }
    });
    r.OnEndDrag.Add([&log, tag](const PointerEventData&) { log.push_back(tag + ".end"); });
}

// SetTouch takes window pixels (y down); these tests think in view pixels (y up).
void Touch(HeadlessDriver& driver, bool down, Vector2 view) {
    driver.SetTouch(down, {view.x, driver.scene().input().screenSize().y - view.y});
}

}  // namespace

TEST(UiLayout, ElementsAreAnchoredThroughTheTreeAndScaledToTheView) {
    Scene scene;
    auto graphics = Graphics::CreateOffscreen(540, 960);  // half the reference: canvas scale 0.5
    scene.drawing().SetGraphics(graphics.get());
    Canvas& canvas = MakeCanvas(scene, "canvas");
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.canvasSize(), Vector2(1080, 1920));
    // A panel stretched over the lower half with 40 units of margin, and a button in its top-left
    // corner (pivot top-left, 20 units in).
    RectLayout lowerHalf = RectLayout::Stretch({40, 40}, {-40, -40});
    lowerHalf.anchorMax = {1, 0.5f};
    RectTransform& panel = MakeBox(canvas.gameObject(), "panel", lowerHalf).rect;
    RectTransform& button =
        MakeBox(panel.gameObject(), "button", RectLayout::Point({0, 1}, {0, 1}, {20, -20}, {200, 100})).rect;

    EXPECT_EQ(panel.size(), Vector2(1000, 880));
    // Panel corners: (40, 40) .. (1040, 920) canvas units from the lower-left, halved on the view.
    ExpectNear(panel.LocalToView().Apply(panel.rect().min()), {20, 20}, "panel lower-left");
    ExpectNear(panel.LocalToView().Apply(panel.rect().max()), {520, 460}, "panel upper-right");
    // The button's pivot is 20 in from the panel's top-left corner (40, 920).
    ExpectNear(button.LocalToView().Apply({0, 0}), {30, 450}, "button pivot");
    ExpectNear(button.LocalToView().Apply(button.rect().min()), {30, 400}, "button lower-left");
    // The Transform chain agrees, in canvas units about the canvas's centre.
    ExpectNear(button.transform().position().xy(), {60 - 540, 900 - 960}, "button transform");

    // Turned a quarter counter-clockwise about its pivot, its lower-right corner swings up to the
    // right of the pivot.
    button.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(button.LocalToView().Apply({200, -100}), {30 + 50, 450 + 100}, "turned corner");
    // Scaled about its pivot.
    button.SetLocalEulerAngles({});
    button.SetLocalScale({2, 2, 1});
    ExpectNear(button.LocalToView().Apply({200, -100}), {30 + 200, 450 - 100}, "scaled corner");

    // A stretched element follows its parent's size, and its children follow it.
    panel.SetSizeDelta({-80, -280});
    EXPECT_EQ(panel.size(), Vector2(1000, 680));
    ExpectNear(button.LocalToView().Apply({0, 0}), {30, 400}, "button follows the shorter panel");
    scene.drawing().SetGraphics(nullptr);
}

TEST(UiHitTest, TheTopMostElementThatTakesTouchesWins) {
    Scene scene;
    HeadlessDriver driver(scene);
    Canvas& lower = MakeCanvas(scene, "lower", 0);
    Canvas& upper = MakeCanvas(scene, "upper", 1);
    Box back = MakeBox(lower.gameObject(), "back", RectLayout::Stretch());
    Box first = MakeBox(back.object(), "first", Centered({400, 400}));
    Box second = MakeBox(back.object(), "second", Centered({400, 400}, {100, 0}));
    Box cover = MakeBox(upper.gameObject(), "cover", Centered({200, 200}, {0, 600}));
    driver.Step();
    const SceneDrawing& d = scene.drawing();
    const Vector2 centre{540, 960};
    const Vector2 high{540, 960 + 600};

    EXPECT_EQ(d.HitTest(centre), &second.rect);     // the later sibling is drawn over the first
    EXPECT_EQ(d.HitTest({400, 960}), &first.rect);  // only the first is there
    EXPECT_EQ(d.HitTest({20, 20}), &back.rect);     // only the background
    EXPECT_EQ(d.HitTest(high), &cover.rect);        // the higher canvas comes first
    EXPECT_EQ(d.HitTest({-5, 960}), nullptr);       // off the screen

    second.image.SetRaycastTarget(false);  // a touch passes through what does not take touches
    EXPECT_EQ(d.HitTest(centre), &first.rect);
    first.object().SetActive(false);  // hidden elements are not there
    EXPECT_EQ(d.HitTest(centre), &back.rect);
    first.object().SetActive(true);
    first.image.SetEnabled(false);  // neither is a disabled image
    EXPECT_EQ(d.HitTest(centre), &back.rect);

    upper.SetEnabled(false);  // a disabled canvas takes no touches...
    EXPECT_EQ(d.HitTest(high), &back.rect);
    upper.SetEnabled(true);
    lower.gameObject().SetActive(false);  // ...nor a hidden one
    EXPECT_EQ(d.HitTest({20, 20}), nullptr);
    EXPECT_EQ(d.HitTest(high), &cover.rect);
}

TEST(UiPointer, ATapShorterThanAFrameClicksTheButtonUnderIt) {
    Scene scene;
    HeadlessDriver driver(scene);
    Canvas& canvas = MakeCanvas(scene, "canvas");
    Box panel = MakeBox(canvas.gameObject(), "panel", RectLayout::Stretch());
    Box button = MakeBox(panel.object(), "button", Centered({300, 150}));
    // An icon on the button that takes touches but has no listeners: events go up to the button.
    Box icon = MakeBox(button.object(), "icon", Centered({50, 50}));
    button.object().CreateChild("plain");  // a child that is no UI element is passed over
    Button* clickable = &button.object().AddComponent<Button>();
    int clicks = 0;
    clickable->OnClick.Add([&] { ++clicks; });
    std::vector<std::string> log;
    Listen(button.rect, log, "button");
    driver.Step();

    // Step 1: down and up between two frames, on the icon.
    Touch(driver, true, {540, 960});
    Touch(driver, false, {540, 960});
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up", "button.click"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.drawing().HitTest({540, 960}), &icon.rect);

    // Step 2: pressed on the button, released off it: an up, but no click.
    log.clear();
    Touch(driver, true, {500, 960});
    driver.Step();
    EXPECT_EQ(scene.drawing().pressed(), &button.rect);
    Touch(driver, true, {100, 100});
    driver.Step();
    Touch(driver, false, {100, 100});
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up"}));
    EXPECT_EQ(clicks, 1);

    // Step 3: a press on the panel (no listener anywhere up the tree) reaches nobody.
    log.clear();
    Touch(driver, true, {50, 50});
    Touch(driver, false, {50, 50});
    driver.Step();
    EXPECT_TRUE(log.empty());

    // Step 4: a button that is switched off takes the touch but does not click.
    clickable->interactable = false;
    Touch(driver, true, {540, 960});
    Touch(driver, false, {540, 960});
    driver.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, PressesAndReleasesReachTheUiWithTheMomentTheyWereMade) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        Scene scene;
        HeadlessDriver driver(scene, 1.0f / fps);
        Canvas& canvas = MakeCanvas(scene, "canvas");
        Box button = MakeBox(canvas.gameObject(), "button", Centered({300, 150}));
        std::vector<double> downs;
        std::vector<double> ups;
        button.rect.OnPointerDown.Add([&](const PointerEventData& e) { downs.push_back(e.time); });
        button.rect.OnPointerUp.Add([&](const PointerEventData& e) { ups.push_back(e.time); });
        driver.RunFrames(3);
        const double frame = 1.0 / fps;
        const Vector2 window{540, 960};

        // Within the next frame, at its own moment: a third of the way in, released two thirds in.
        const double now = scene.time().realtimeSinceStartup();
        driver.SetTouch(true, window, now + frame / 3.0);
        driver.SetTouch(false, window, now + 2.0 * frame / 3.0);
        driver.Step();
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_DOUBLE_EQ(downs[0], now + frame / 3.0);
        EXPECT_DOUBLE_EQ(ups[0], now + 2.0 * frame / 3.0);

        // Without a time: now, between the frame that ran and the next.
        const double between = scene.time().realtimeSinceStartup();
        driver.SetTouch(true, window);
        driver.RunFrames(2);
        driver.SetTouch(false, window);
        driver.Step();
        ASSERT_EQ(downs.size(), 2u);
        EXPECT_DOUBLE_EQ(downs[1], between);
        EXPECT_DOUBLE_EQ(ups[1], between + 2.0 * static_cast<double>(static_cast<float>(frame)));

        // A moment outside the next frame is a mistake of the caller; a long frame holds more.
        const double last = scene.time().realtimeSinceStartup();
        EXPECT_THROW(driver.SetTouch(true, window, last - frame), std::invalid_argument);
        EXPECT_THROW(driver.SetTouch(true, window, last + 2.0 * frame), std::invalid_argument);
        driver.Hitch(0.5f);
        driver.SetTouch(true, window, last + 0.4);
        driver.Step();
        ASSERT_EQ(downs.size(), 3u);
        EXPECT_DOUBLE_EQ(downs[2], last + 0.4);
    }
}

TEST(UiPointer, AMovedPressBecomesADragOfTheNearestListenerAndIsNoClick) {
    Scene scene;
    HeadlessDriver driver(scene);
    Canvas& canvas = MakeCanvas(scene, "canvas");
    Box list = MakeBox(canvas.gameObject(), "list", RectLayout::Stretch());
    Box row = MakeBox(list.object(), "row", Centered({600, 100}));
    std::vector<std::string> log;
    Listen(row.rect, log, "row");
    ListenToDrags(list.rect, log, "list");
    driver.Step();

    Touch(driver, true, {540, 960});
    driver.Step();
    Touch(driver, true, {540, 965});  // under the drag threshold: still a press
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"row.down"}));
    Touch(driver, true, {540, 1000});
    driver.Step();
    Touch(driver, true, {540, 1040});
    driver.Step();
    Touch(driver, false, {540, 1040});
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"row.down", "list.begin", "list.drag", "row.up", "list.end"}));
}

TEST(UiPointer, TheTouchKnowsItBeganOnTheUi) {
    Scene scene;
    HeadlessDriver driver(scene);
    Canvas& canvas = MakeCanvas(scene, "canvas");
    MakeBox(canvas.gameObject(), "pause button", Centered({100, 100}, {440, 860}));
    driver.Step();
    Touch(driver, true, {540 + 440, 960 + 860});
    driver.Step();
    EXPECT_TRUE(scene.input().primaryTouch().startedOverUi);
    Touch(driver, false, {0, 0});
    driver.Step();
    Touch(driver, true, {540, 960});  // the playfield
    driver.Step();
    EXPECT_FALSE(scene.input().primaryTouch().startedOverUi);
}

TEST(UiSlider, APressOrDragSetsTheValueFromWhereTheFingerIs) {
    Scene scene;
    HeadlessDriver driver(scene);
    Canvas& canvas = MakeCanvas(scene, "canvas");
    Box track = MakeBox(canvas.gameObject(), "track", Centered({800, 60}));
    Box fill = MakeBox(track.object(), "fill", RectLayout::Stretch(), false);
    Slider& slider = track.object().AddComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 9;
    slider.fillRect = &fill.rect;
    std::vector<float> reported;
    slider.OnValueChanged.Add([&](float v) { reported.push_back(v); });
    driver.Step();

    // The track spans x 140 .. 940 of the view; a quarter of the way along is 3.
    Touch(driver, true, {340, 960});
    driver.Step();
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_FLOAT_EQ(fill.rect.anchorMax().x, 0.25f);
    // Dragged past the end it stops at the top of the range.
    Touch(driver, true, {700, 960});
    driver.Step();
    Touch(driver, true, {2000, 960});
    driver.Step();
    Touch(driver, false, {2000, 960});
    driver.Step();
    EXPECT_FLOAT_EQ(slider.value(), 9.0f);
    EXPECT_EQ(reported.front(), 3.0f);
    EXPECT_EQ(reported.back(), 9.0f);

    slider.wholeNumbers = true;
    slider.SetValue(4.4f);
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    slider.SetValueWithoutNotify(6);
    EXPECT_EQ(reported.back(), 4.0f);
}
