// The sandbox scene drawn off screen: its background, a sprite's centre and the UI panel are where
// the camera and the anchoring put them; its controls answer a finger; and the program writes the
// same picture with --screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildTree.h"
#include "SandboxScene.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ContentRoot.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/PagedView.h"
#include "platform/PngFile.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"

using namespace Mellop::Platform;
using namespace Mellop::Sandbox;
using Mellop::BuildTree::BuildDir;

namespace {

// The picture is 540 x 960: half the reference, so the camera (at the origin, ten units high)
// shows 96 pixels per unit and one pixel is two canvas units. Worked out here by hand rather than
// through the engine, so that a broken projection or anchoring shows.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

Color WorldPixel(const RgbImage& image, Vector3 world) {
    const int x = static_cast<int>(kWidth / 2 + world.x * 96);
    const int yUp = static_cast<int>(kHeight / 2 + world.y * 96);
    return image.At(x, kHeight - 1 - yUp);
}

// A canvas point, in canvas units from the lower-left corner.
Color CanvasPixel(const RgbImage& image, Vector2 canvas) {
    return image.At(static_cast<int>(canvas.x / 2), kHeight - 1 - static_cast<int>(canvas.y / 2));
}

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 0.03f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.03f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.03f) << what;
}

// A point of the panel's heading row left of its title: plain panel.
constexpr Vector2 kPanelProbe{kPanelMargin + 120, kPanelMargin + kPanelHeight - 60};

class SandboxSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        ContentRoot::Override(BuildDir() / "content");
        graphics_ = Graphics::CreateOffscreen(kWidth, kHeight);
        scene_ = std::make_unique<Scene>();
        scene_->drawing().SetGraphics(graphics_.get());
        sandbox_ = BuildSandboxScene(*scene_);
        driver_ = std::make_unique<HeadlessDriver>(*scene_);
    }
    void TearDown() override {
        driver_.reset();
        scene_.reset();
        ContentRoot::Override({});
        Log::SetEchoToStderr(true);
    }
    // A tap between two frames at a canvas point.
    void Tap(Vector2 canvas) {
        const Vector2 window{canvas.x / 2, kHeight - canvas.y / 2};
        driver_->SetTouch(true, window);
        driver_->SetTouch(false, window);
        driver_->Step();
    }

    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<HeadlessDriver> driver_;
    SandboxScene sandbox_;
};

}  // namespace

TEST_F(SandboxSceneTest, TheSceneIsDrawnWhereTheCameraAndTheAnchorsPutIt) {
    driver_->RunFrames(30);
    const RgbImage frame = scene_->drawing().Capture();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    ExpectColor(frame.At(8, 8), kSkyColor, "the sky in the top-left corner");
    ExpectColor(WorldPixel(frame, kCoinPosition), kCoinFaceColor, "the coin's centre");
    ExpectColor(CanvasPixel(frame, kPanelProbe), kPanelColor, "the UI panel");
    ExpectColor(CanvasPixel(frame, {kPanelProbe.x, 1400}), kSkyColor, "above the panel");
    ExpectColor(CanvasPixel(frame, {kPanelProbe.x, kPanelMargin / 2}), Color::FromBytes(168, 221, 240),
                "below the panel");
}

TEST_F(SandboxSceneTest, ItsControlsAnswerTheFinger) {
    driver_->RunFrames(5);
    const std::string before = sandbox_.status->text();
    // The first row of the list sits 12 units under the list's top (panel-local -110).
    const float listTop = kPanelMargin + kPanelHeight - 110;
    Tap({kPanelMargin + 30 + 235, listTop - 12 - 45});
    EXPECT_NE(sandbox_.status->text(), before);

    const std::size_t objects = scene_->ObjectCount();
    Tap({kPanelMargin + 180, kPanelMargin + 175});  // Burst
    EXPECT_GT(scene_->ObjectCount(), objects);

    Tap({kPanelMargin + 510, kPanelMargin + 175});  // View: the close view takes the camera
    driver_->RunFrames(40);
    EXPECT_EQ(sandbox_.camera->activeView(), sandbox_.closeView);
    EXPECT_FALSE(sandbox_.camera->isBlending());

    sandbox_.pages->GoToPage(2);
    EXPECT_EQ(sandbox_.pageLabel->text(), "3 / 4");
    EXPECT_GT(sandbox_.list->maxScrollOffset(), 0.0f);
}

TEST(SandboxProgram, WritesAScreenshotOffScreen) {
    const auto file = std::filesystem::temp_directory_path() / "mellop-sandbox-test.png";
    std::filesystem::remove(file);
    const std::string command = (BuildDir() / "bin" / "mellop-sandbox").string() + " --screenshot " +
                                file.string() + " --size 540x960 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto image = PngFile::Load(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    ExpectColor(WorldPixel(*image, kCoinPosition), kCoinFaceColor, "the coin's centre");
    ExpectColor(CanvasPixel(*image, kPanelProbe), kPanelColor, "the UI panel");
}
