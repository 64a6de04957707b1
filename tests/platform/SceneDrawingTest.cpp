// A scene drawn off screen and read back: orientation, flips, sorting, the UI over the world,
// partial fills, text that renders only when it changes, drawing on demand, and the UI elements
// that show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildTree.h"
#include "UiTestSupport.h"
#include "platform/Camera.h"
#include "platform/ContentRoot.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/SceneDrawing.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/TextRenderer.h"

using namespace Mellop::Platform;
using namespace Mellop::Platform::Testing;

namespace {

// 100 x 100: green on the left half, blue on the right.
const char* kTwoSquares =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<rect x='0' y='0' width='50' height='100' fill='#00ff00'/>"
    "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/></svg>";
const char* kRedSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' "
    "fill='#ff0000'/></svg>";

const Color kBackground = Color::FromBytes(20, 20, 20);
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};

// A 540 x 960 view: the camera at the origin shows 96 pixels per world unit, the canvas is
// scaled by one half, and the view's centre is (270, 480).
class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentRoot::Override(Mellop::BuildTree::BuildDir() / "content");
        graphics_ = Graphics::CreateOffscreen(540, 960);
        scene_.drawing().SetGraphics(graphics_.get());
        scene_.Create("camera",
                      [&](GameObject& o) { o.AddComponent<Camera>().backgroundColor = kBackground; }, nullptr,
                      {0, 0, -10});
    }
    void TearDown() override {
        scene_.drawing().SetGraphics(nullptr);
        ContentRoot::Override({});
    }

    SpriteRenderer& AddSprite(const char* svg, Vector3 at, int order = 0) {
        SpriteRenderer* r = nullptr;
        scene_.Create(
            "sprite",
            [&](GameObject& o) { r = &o.AddComponent<SpriteRenderer>(Sprite::FromSvg("s", svg), order); },
            nullptr, at);
        return *r;
    }
    // The colour at a view point (y up).
    Color At(float x, float y) {
        const RgbImage frame = scene_.drawing().Capture();
        return frame.At(static_cast<int>(x), frame.height - 1 - static_cast<int>(y));
    }
    void Expect(float x, float y, Color expected, const char* what) {
        const Color c = At(x, y);
        EXPECT_NEAR(c.r, expected.r, 0.03f) << what;
        EXPECT_NEAR(c.g, expected.g, 0.03f) << what;
        EXPECT_NEAR(c.b, expected.b, 0.03f) << what;
    }

    Scene scene_;
    HeadlessDriver driver_{scene_};
    std::unique_ptr<Graphics> graphics_;
};

}  // namespace

TEST_F(SceneDrawingTest, SpritesAreDrawnUprightTurnedAndFlippedWhereTheCameraSeesThem) {
    SpriteRenderer& s = AddSprite(kTwoSquares, {0, 0, 0});  // one unit: 96 pixels about the centre
    driver_.Step();
    Expect(246, 480, kGreen, "left half");
    Expect(294, 480, kBlue, "right half");
    Expect(270, 540, kBackground, "above it");
    Expect(5, 955, kBackground, "the corner");

    s.flipX = true;
    driver_.Step();
    Expect(246, 480, kBlue, "flipped: left");
    Expect(294, 480, kGreen, "flipped: right");

    s.flipX = false;
    s.transform().SetLocalRotation(90);  // counter-clockwise: the left half turns to the bottom
    driver_.Step();
    Expect(270, 456, kGreen, "turned: bottom");
    Expect(270, 504, kBlue, "turned: top");
    s.transform().SetLocalRotation(180);
    s.flipY = true;  // half a turn and a vertical flip: mirrored left to right
    driver_.Step();
    Expect(246, 480, kBlue, "half a turn, flipped: left");
    Expect(294, 480, kGreen, "half a turn, flipped: right");
    s.flipY = false;

    s.transform().SetLocalRotation(0);
    s.transform().SetPosition({1, 2, 0});
    s.transform().SetLocalScale({2, 2, 1});  // now two units wide about (366, 672)
    driver_.Step();
    Expect(366 - 80, 672, kGreen, "moved and scaled: left");
    Expect(366 + 80, 672, kBlue, "moved and scaled: right");
    Expect(270, 480, kBackground, "where it was");
}

TEST_F(SceneDrawingTest, ASpriteSitsOnItsObjectByItsPivot) {
    // Drawn standing on its origin: the whole square lies above the object's position.
    AddSprite(
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='-50 -100 100 100'>"
        "<rect x='-50' y='-100' width='100' height='100' fill='#ff0000'/></svg>",
        {0, 0, 0});
    driver_.Step();
    Expect(270, 480 + 48, kRed, "above the position");
    Expect(270, 480 - 20, kBackground, "below the position");
}

TEST_F(SceneDrawingTest, HigherSortingOrdersAndTheUiDrawOnTop) {
    AddSprite(kRedSquare, {0, 0, 0}, 1);
    AddSprite(kTwoSquares, {0, 0, 0}, 0);
    driver_.Step();
    Expect(270, 480, kRed, "order 1 over order 0");
    Expect(235, 480, kGreen, "order 0 beside it");

    Canvas& canvas = MakeCanvas(scene_, "ui");
    MakeBox(canvas.gameObject(), "panel", Centered({100, 100}), true, kBlue);
    driver_.Step();
    Expect(270, 480, kBlue, "the UI over the world");
    EXPECT_EQ(scene_.drawing().drawnLastFrame(), 3);

    canvas.SetEnabled(false);
    driver_.Step();
    Expect(270, 480, kRed, "a disabled canvas is not drawn");
}

TEST_F(SceneDrawingTest, ImagesFillInPart) {
    Canvas& canvas = MakeCanvas(scene_, "ui");
    // 200 x 200 canvas units (100 pixels) about the view point (120, 780).
    Box bar = MakeBox(canvas.gameObject(), "bar", Centered({200, 200}, {-300, 600}), false, kRed);
    bar.image.fillMethod = Image::FillMethod::Horizontal;
    bar.image.SetFillAmount(0.5f);
    driver_.Step();
    Expect(95, 780, kRed, "horizontal: the left half");
    Expect(145, 780, kBackground, "horizontal: not the right");

    bar.image.fillOrigin = Image::FillOrigin::Top;
    bar.image.fillMethod = Image::FillMethod::Vertical;
    driver_.Step();
    Expect(120, 805, kRed, "vertical from the top: the top half");
    Expect(120, 755, kBackground, "vertical from the top: not the bottom");

    bar.image.fillMethod = Image::FillMethod::Radial360;
    bar.image.SetFillAmount(0.25f);  // a quarter turn clockwise from the top: the upper right
    driver_.Step();
    Expect(145, 805, kRed, "radial: upper right");
    Expect(95, 805, kBackground, "radial: upper left");
    Expect(145, 755, kBackground, "radial: lower right");
    bar.image.SetFillAmount(0.75f);
    driver_.Step();
    Expect(95, 755, kRed, "radial three quarters: lower left");
    Expect(95, 805, kBackground, "radial three quarters: not the upper left");
}

TEST_F(SceneDrawingTest, TextIsRenderedOnceAndAgainOnlyWhenItChanges) {
    TextRenderer* world = nullptr;
    scene_.Create("caption", [&](GameObject& o) { world = &o.AddComponent<TextRenderer>("Round 3", 0.6f); },
                  nullptr, {0, 2, 0});
    Canvas& canvas = MakeCanvas(scene_, "ui");
    TextLabel* label = nullptr;
    canvas.gameObject().CreateChild("score", [&](GameObject& o) {
        o.AddComponent<RectTransform>(Centered({600, 120}, {0, -600}));
        label = &o.AddComponent<TextLabel>("1,234", 80.0f, kGreen);
    });
    driver_.RunFrames(3);
    EXPECT_EQ(world->renders(), 1);
    EXPECT_EQ(label->renders(), 1);
    label->SetText("1,235");
    driver_.RunFrames(2);
    EXPECT_EQ(label->renders(), 2);
    // Something of the label is drawn inside its box (canvas (0, -600) is view (270, 180)).
    const RgbImage frame = scene_.drawing().Capture();
    int green = 0;
    for (int y = 180 - 30; y < 180 + 30; ++y) {
        for (int x = 270 - 150; x < 270 + 150; ++x) {
            green += frame.At(x, frame.height - 1 - y).g > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100);
}

// A word longer than its box even at the smallest a wrapped label shrinks to: drawn whole and
// inside the box when it shrinks to fit, over the box's sides (or broken) when it does not.
TEST_F(SceneDrawingTest, AShrinkingLabelDrawsALongWordWholeInsideItsBox) {
    Canvas& canvas = MakeCanvas(scene_, "ui");
    TextLabel* label = nullptr;
    canvas.gameObject().CreateChild("status", [&](GameObject& o) {
        o.AddComponent<RectTransform>(Centered({200, 80}, {0, -600}));
        label = &o.AddComponent<TextLabel>("Gesperrtgesperrtgesperrt", 80.0f, kGreen);
    });
    // The box spans view x 220 to 320 and y 160 to 200 (canvas (0, -600) is view (270, 180)).
    const auto greenOutside = [&] {
        driver_.RunFrames(1);
        const RgbImage frame = scene_.drawing().Capture();
        int outside = 0;
        for (int y = 180 - 60; y < 180 + 60; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const bool inBox = x >= 220 - 1 && x <= 320 + 1 && y >= 160 - 1 && y <= 200 + 1;
                outside += !inBox && frame.At(x, frame.height - 1 - y).g > 0.5f ? 1 : 0;
            }
        }
        return outside;
    };
    EXPECT_GT(greenOutside(), 50);
    label->shrinkToFit = true;
    EXPECT_EQ(greenOutside(), 0);
}

// An outlined label draws its outline colour round its letters, over what is under it; without
// an outline nothing of that colour shows.
TEST_F(SceneDrawingTest, AnOutlinedLabelDrawsItsOutlineRoundItsText) {
    Canvas& canvas = MakeCanvas(scene_, "ui");
    TextLabel* label = nullptr;
    canvas.gameObject().CreateChild("title", [&](GameObject& o) {
        o.AddComponent<RectTransform>(Centered({800, 200}, {0, -600}));
        label = &o.AddComponent<TextLabel>("Mellop", 120.0f, kGreen);
        label->outlineColor = Color{1, 0, 0, 1};
    });
    const auto count = [&](auto&& isColour) {
        driver_.RunFrames(1);
        const RgbImage frame = scene_.drawing().Capture();
        int n = 0;
        for (int y = 180 - 60; y < 180 + 60; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                n += isColour(frame.At(x, frame.height - 1 - y)) ? 1 : 0;
            }
        }
        return n;
    };
    const auto red = [](Color c) { return c.r > 0.5f && c.g < 0.3f; };
    const auto green = [](Color c) { return c.g > 0.5f && c.r < 0.3f; };
    EXPECT_EQ(count(red), 0) << "no outline by default";
    const int letters = count(green);
    label->outlineWidth = 6.0f;
    EXPECT_GT(count(red), 200) << "the outline shows round the letters";
    EXPECT_GT(count(green), letters / 2) << "the letters draw over their outline";
    label->SetColor(Color{0, 1, 0, 0});
    EXPECT_EQ(count(red), 0) << "the outline fades with the text";
}

// A world text wider than its fit width is drawn smaller, inside it; a short one keeps its size.
TEST_F(SceneDrawingTest, AWorldTextWiderThanItsFitWidthIsDrawnSmallerToFit) {
    TextRenderer* title = nullptr;
    scene_.Create("title", [&](GameObject& o) {
        title = &o.AddComponent<TextRenderer>("TWINKLE, TWINKLE, LITTLE STAR", 0.4f);
        title->tint = kGreen;
    });
    driver_.RunFrames(1);
    const float natural = title->drawnSize().x;
    ASSERT_GT(natural, 3.0f);
    title->fitWidth = 2.0f;
    driver_.RunFrames(1);
    EXPECT_NEAR(title->drawnSize().x, 2.0f, 1e-3f);
    // Drawn within one world unit of the centre either side: view x 270 +- 96.
    const RgbImage frame = scene_.drawing().Capture();
    int outside = 0;
    int inside = 0;
    for (int y = 480 - 40; y < 480 + 40; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool green = frame.At(x, frame.height - 1 - y).g > 0.5f;
            (x >= 270 - 97 && x <= 270 + 97 ? inside : outside) += green ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 100);
    title->text = "STAR";
    driver_.RunFrames(1);
    EXPECT_LT(title->drawnSize().x, 2.0f);
    EXPECT_GT(title->drawnSize().y, 0.3f) << "a short text keeps its own size";
}

TEST_F(SceneDrawingTest, WithDrawingEachFrameOffOnlyDrawNowDraws) {
    SpriteRenderer& square = AddSprite(kRedSquare, {0, 0, 0});
    driver_.Step();
    Expect(270, 480, kRed, "drawn with the frame");
    scene_.drawing().SetDrawEachFrame(false);
    square.gameObject().SetActive(false);
    driver_.RunFrames(2);
    Expect(270, 480, kRed, "frames leave the last picture as it was");
    EXPECT_EQ(scene_.drawing().viewPixels(), (Vector2{540, 960})) << "the view keeps its size";
    scene_.drawing().DrawNow();
    Expect(270, 480, kBackground, "drawn as the last frame left the scene");
}

TEST_F(SceneDrawingTest, VisibleElementsAreThoseThatShowOnTheView) {
    Canvas& canvas = MakeCanvas(scene_, "ui");
    // 100 x 100 canvas units about the centre: 50 x 50 pixels about (270, 480).
    Box panel = MakeBox(canvas.gameObject(), "panel", Centered({100, 100}));
    panel.object().CreateChild("caption", [&](GameObject& o) {
        o.AddComponent<RectTransform>(RectLayout::Stretch());
        o.AddComponent<TextLabel>("Score", 40.0f);
    });
    MakeBox(canvas.gameObject(), "hidden", Centered({100, 100})).object().SetActive(false);
    MakeBox(canvas.gameObject(), "beyond the edge", Centered({100, 100}, {2000, 0}));
    MakeBox(canvas.gameObject(), "flat", Centered({100, 100})).rect.SetLocalScale({0, 1, 1});
    Box frame = MakeBox(canvas.gameObject(), "frame", Centered({200, 200}, {0, 600}), false);
    frame.rect.clipChildren = true;
    MakeBox(frame.object(), "clipped away", Centered({100, 100}, {300, 0}));
    MakeBox(frame.object(), "half in", Centered({100, 100}, {100, 0}));
    MakeBox(canvas.gameObject(), "switched off", Centered({100, 100})).image.SetEnabled(false);
    driver_.Step();

    const std::vector<VisibleElement> visible = scene_.drawing().VisibleElements();
    std::vector<std::string> names;
    for (const VisibleElement& e : visible) {
        names.push_back(e.element->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ui", "panel", "caption", "frame", "half in"}));
    ASSERT_EQ(visible.size(), 5u);
    EXPECT_FALSE(visible[0].takesTouches) << "the canvas's own element draws nothing";
    EXPECT_TRUE(visible[1].takesTouches);
    EXPECT_EQ(visible[1].viewRect, (Rect{245, 455, 50, 50}));
    EXPECT_EQ(visible[2].text, "Score");
    EXPECT_FALSE(visible[2].takesTouches) << "labels take no touches";
    EXPECT_FALSE(visible[3].takesTouches);
    // Half of it is inside the frame's clip: 25 of its 50 pixels.
    EXPECT_EQ(visible[4].viewRect, (Rect{295, 755, 25, 50}));
}
