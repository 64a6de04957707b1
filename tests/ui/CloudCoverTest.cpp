// The theme change's cloud cover as drawn: once the clouds stand at their places they hide the whole
// view, on the reference shape and on views of other shapes, so that the theme's swap is never seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameplayHarness.h"
#include "platform/Graphics.h"
#include "platform/RgbImage.h"
#include "platform/SceneDrawing.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

// The clouds' colours are white and pale blues: light in every channel and never warmer than
// white. The theme behind (the cat's peach room) and Home's buttons are neither.
bool IsCloud(Platform::Color c) {
    return std::min({c.r, c.g, c.b}) >= 0.78f && c.b >= c.r - 0.01f;
}

struct ViewShape {
    int width;
    int height;
};

TEST(CloudCover, AtItsPlacesTheCloudsHideTheWholeViewOfAnyShape) {
    for (const ViewShape view :
         {ViewShape{540, 960}, ViewShape{1080, 2400}, ViewShape{960, 960}, ViewShape{1280, 720}}) {
        const std::string shape = std::to_string(view.width) + "x" + std::to_string(view.height);
        auto graphics = Platform::Graphics::CreateOffscreen(view.width, view.height);
        ASSERT_NE(graphics, nullptr);
        GameplayOptions options;
        options.theme = "Cat";
        GameplayHarness play(options);
        play.scene.drawing().SetGraphics(graphics.get());
        ASSERT_TRUE(play.ReachHome()) << shape;
        TransitionCanvas::DoTransition();
        ASSERT_TRUE(play.RunUntil([&] { return play.g().ui.cloudCover->IsCovered(); }, 2.0f)) << shape;
        play.Frames(1);
        const Platform::RgbImage frame = play.scene.drawing().Capture();
        ASSERT_EQ(frame.width, view.width);
        int uncovered = 0;
        int firstX = -1;
        int firstY = -1;
        for (int y = 0; y < frame.height; y += 3) {
            for (int x = 0; x < frame.width; x += 3) {
                if (!IsCloud(frame.At(x, y))) {
                    if (uncovered++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(uncovered, 0) << shape << ": the view shows through at (" << firstX << ", " << firstY
                                << ")";
        play.scene.drawing().SetGraphics(nullptr);
    }
}

}  // namespace
}  // namespace Mellop::Core
