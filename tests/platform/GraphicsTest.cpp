/*
 * Draws into offscreen targets, reads the pixels back and compares colours at chosen points; other
 * tests check sprite loading, the texture caches for pictures and text, PNG encoding, and opening
 * a window without a display. A drawing test goes from CreateOffscreen through BeginFrame and the
 * draw calls to a read. Quads count y upward from the view's lower-left corner while captures hold
 * their top row first, so At turns a y-up point into a row. Textures are tied to a renderer, so
 * the order in which a test's objects are destroyed matters.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BuildTree.h"
#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/Sprite.h"
#include "platform/SpriteTextureCache.h"
#include "platform/TextTexture.h"
#include "platform/Window.h"

using namespace Mellop::Platform;

namespace {

// A 100 x 100 SVG: a green square on the left half and a blue one on the right.
const char* kTwoSquares =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<rect x='0' y='0' width='50' height='100' fill='#00ff00'/>"
    "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/></svg>";

// The text tests need the font in the build's content folder, so that content has to be built
// before they run.
std::filesystem::path BuiltFont() {
    return Mellop::BuildTree::BuildDir() / "content" / FontLibrary::kDefaultFontPath;
}

// The colour at a view point (y up), read from a capture (rows top first).
Color At(const RgbImage& image, int x, int yUp) {
    // In a capture 192 rows high, yUp 10 is row 192 - 1 - 10 = 181. The 1 is taken off because yUp
    // 0 is the last row, not one past it.
    return image.At(x, image.height - 1 - yUp);
}

// 0.02 is about 5 of 255 levels, which leaves room for rounding in a blend but not for a wrong
// colour. Alpha is not compared, as a capture holds only three bytes a pixel.
void ExpectColor(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

}  // namespace

TEST(Graphics, OffscreenFramesAreDrawnWithYUpAndReadBack) {
    auto graphics = Graphics::CreateOffscreen(108, 192);
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->viewPixels(), Vector2(108, 192));
    graphics->BeginFrame(Color::FromBytes(10, 20, 30));
    // A red quad over the lower-left quarter, half-transparent white over the upper right.
    graphics->DrawQuad(nullptr, {Vector2{0, 0}, Vector2{54, 0}, Vector2{54, 96}, Vector2{0, 96}},
                       {1, 0, 0, 1});
    graphics->DrawQuad(nullptr, {Vector2{54, 96}, Vector2{108, 96}, Vector2{108, 192}, Vector2{54, 192}},
                       {1, 1, 1, 0.5f});
    const RgbImage frame = graphics->ReadPixels();
    ASSERT_EQ(frame.width, 108);
    ASSERT_EQ(frame.height, 192);
    ExpectColor(At(frame, 10, 10), {1, 0, 0, 1}, "lower left");
    ExpectColor(At(frame, 10, 180), Color::FromBytes(10, 20, 30), "upper left");
    // Half white over the clear colour is 0.5 * 255 + 0.5 * 10 = 132.5 for red, and likewise 137.5
    // and 142.5 for green and blue, written here cut down to whole bytes.
    ExpectColor(At(frame, 100, 180), Color::FromBytes(132, 137, 142), "upper right, blended");
}

TEST(Graphics, ALetterboxedOffscreenViewIsTheLargest9By16RectangleCentredWithBlackBars) {
    // At 1280 x 720 the height is the limit: the view is 720 * 9 / 16 = 405 wide and starts at
    // (1280 - 405) / 2 = 437.5, cut down to 437. At 1080 x 2400 the width is the limit: 1080 * 16
    // / 9 = 1920 rows, with 240 above and below. The last case already has the right shape and
    // gets no bars.
    const struct {
        int width, height;
        int viewX, viewY, viewWidth, viewHeight;  // the view on the output, rows from the top
    } cases[] = {{1280, 720, 437, 0, 405, 720},
                 {960, 960, 210, 0, 540, 960},
                 {1080, 2400, 0, 240, 1080, 1920},
                 {540, 960, 0, 0, 540, 960}};
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto graphics = Graphics::CreateOffscreen(c.width, c.height, Graphics::OffscreenView::Letterboxed);
        ASSERT_NE(graphics, nullptr);
        EXPECT_EQ(graphics->viewPixels(), Vector2(c.viewWidth, c.viewHeight)) << size;
        graphics->BeginFrame(Color::FromBytes(200, 100, 50));
        // A white quad in the view's lower-left corner (y up from the view's own corner).
        graphics->DrawQuad(nullptr, {Vector2{0, 0}, Vector2{20, 0}, Vector2{20, 20}, Vector2{0, 20}},
                           Color::White());
        const RgbImage output = graphics->ReadOutputPixels();
        ASSERT_EQ(output.width, c.width) << size;
        ASSERT_EQ(output.height, c.height) << size;
        // The view's last row, counted from the top of the output: 240 + 1920 - 1 = 2159 in the
        // tall case. The white quad stands on this row, so a probe 5 pixels in and 5 up lands
        // inside its 20 pixels.
        const int bottom = c.viewY + c.viewHeight - 1;
        ExpectColor(output.At(c.viewX + 5, bottom - 5), Color::White(),
                    ("view's lower left, " + size).c_str());
        ExpectColor(output.At(c.viewX + c.viewWidth / 2, c.viewY + c.viewHeight / 2),
                    Color::FromBytes(200, 100, 50), ("view's middle, " + size).c_str());
        // Bars are probed only on the sides that have them; with viewX 0, a probe at viewX - 5
        // would lie outside the output.
        if (c.viewX > 0) {
            ExpectColor(output.At(c.viewX - 5, c.height / 2), Color::Black(), ("left bar, " + size).c_str());
            ExpectColor(output.At(c.viewX + c.viewWidth + 5, c.height / 2), Color::Black(),
                        ("right bar, " + size).c_str());
        }
        if (c.viewY > 0) {
            ExpectColor(output.At(c.width / 2, c.viewY - 5), Color::Black(), ("top bar, " + size).c_str());
            ExpectColor(output.At(c.width / 2, bottom + 5), Color::Black(), ("bottom bar, " + size).c_str());
        }
        // The view alone, as the game's own pictures take it.
        const RgbImage view = graphics->ReadPixels();
        EXPECT_EQ(view.width, c.viewWidth) << size;
        EXPECT_EQ(view.height, c.viewHeight) << size;
        // A point of the output in the view's bars-free coordinates (y up).
        EXPECT_EQ(graphics->OutputToView({static_cast<float>(c.viewX), static_cast<float>(bottom + 1)}),
                  Vector2(0, 0))
            << size;
    }
}

TEST(Graphics, SvgSpritesAreRasterisedAtTheirDrawnSizeAndOrientedUpright) {
    auto graphics = Graphics::CreateOffscreen(200, 200);
    const Sprite sprite = Sprite::FromSvg("two squares", kTwoSquares);
    ASSERT_TRUE(sprite.valid());
    EXPECT_EQ(sprite.pixelSize(), Vector2(100, 100));
    EXPECT_EQ(sprite.worldSize(), Vector2(1, 1));
    graphics->BeginFrame(Color::Black());
    const Texture* texture = graphics->sprites().Get(sprite, {160, 160});
    ASSERT_NE(texture, nullptr);
    // The raster may be somewhat larger than asked but not smaller: from 160 to about 176 pixels
    // here.
    EXPECT_GE(texture->width(), 160);
    EXPECT_LT(texture->width(), 160 * 1.1);
    graphics->DrawQuad(texture, {Vector2{20, 20}, Vector2{180, 20}, Vector2{180, 180}, Vector2{20, 180}},
                       Color::White());
    const RgbImage frame = graphics->ReadPixels();
    // The quad spans 20 to 180, so the picture's halves meet at x = 100. The probes at 50 and 150
    // sit well inside their halves, clear of any filtering at the seam.
    ExpectColor(At(frame, 50, 100), {0, 1, 0, 1}, "left half");
    ExpectColor(At(frame, 150, 100), {0, 0, 1, 1}, "right half");
    ExpectColor(At(frame, 5, 5), Color::Black(), "outside");
}

TEST(Graphics, LargeTexturedTrianglesDrawTrueInSoftware) {
    // A picture 1020 x 900 drawn over as much of the screen as two triangles, slightly turned: SDL's
    // software triangles read outside such a texture (or crash) unless cut into pieces.
    auto graphics = Graphics::CreateOffscreen(1080, 1000);
    const Sprite wide = Sprite::FromSvg(
        "halves",
        "<svg xmlns='http://www.w3.org/2000/svg' width='1020' height='900'><rect width='510' height='900' "
        "fill='#00ff00'/><rect x='510' width='510' height='900' fill='#0000ff'/></svg>");
    graphics->BeginFrame(Color::Black());
    const Texture* texture = graphics->sprites().Get(wide, {1020, 900});
    ASSERT_NE(texture, nullptr);
    // The second pair of each vertex is its place in the texture. Its v is 1 at the lower corners
    // and 0 at the upper ones, because texture rows run downward while the view's y runs upward.
    const Vertex2D corners[4] = {{{30, 50}, {0, 1}, Color::White()},
                                 {{1050, 55}, {1, 1}, Color::White()},
                                 {{1045, 955}, {1, 0}, Color::White()},
                                 {{25, 950}, {0, 0}, Color::White()}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    graphics->DrawTriangles(texture, corners, indices);
    const RgbImage frame = graphics->ReadPixels();
    // The colours meet near x = 540 at the bottom and 535 at the top, so 500 and 600 check the
    // seam from both sides without touching it. The two triangles share the diagonal from lower
    // left to upper right, and there are probes on either side of it, so both are covered.
    const struct {
        int x, yUp;
        Color expected;
    } probes[] = {{100, 80, {0, 1, 0, 1}},  {500, 80, {0, 1, 0, 1}},  {600, 80, {0, 0, 1, 1}},
                  {1000, 80, {0, 0, 1, 1}}, {100, 900, {0, 1, 0, 1}}, {1000, 900, {0, 0, 1, 1}},
                  {300, 500, {0, 1, 0, 1}}, {800, 500, {0, 0, 1, 1}}};
    for (const auto& p : probes) {
        ExpectColor(At(frame, p.x, p.yUp), p.expected,
                    ("at " + std::to_string(p.x) + ", " + std::to_string(p.yUp)).c_str());
    }
}

// The pivot is a fraction of the picture measured from its lower-left corner: x is -minX / width
// and y is 1 + minY / height. For "-50 -100 100 100" that is 50 / 100 = 0.5 and 1 - 100 / 100 = 0.
// Without a viewBox the pivot is the centre.
TEST(Sprite, AnSvgsPivotIsTheOriginOfItsViewBox) {
    const auto svg = [](const char* viewBox) {
        return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='") +
               viewBox + "'><rect x='-1000' y='-1000' width='2000' height='2000' fill='#ffffff'/></svg>";
    };
    EXPECT_EQ(Sprite::FromSvg("a", svg("-50 -50 100 100")).pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::FromSvg("b", svg("-50 -100 100 100")).pivot, Vector2(0.5f, 0.0f));  // standing on it
    EXPECT_EQ(Sprite::FromSvg("c", svg("0 0 100 100")).pivot, Vector2(0.0f, 1.0f));       // its top-left
    const char* noViewBox =
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
        "height='10'/></svg>";
    EXPECT_EQ(Sprite::FromSvg("d", noViewBox).pivot, Vector2(0.5f, 0.5f));  // the centre
}

TEST(Graphics, ASpritesInkIsThePartOfItThatShows) {
    // 100 x 50 pictures; the ink as fractions from the lower-left corner.
    struct Case {
        const char* what;
        const char* shapes;
        Rect ink;
    };
    // SVG y runs down and the ink's y runs up. The first plate covers rows 5 to 35 of 50, so its
    // lower edge is (50 - 35) / 50 = 0.3 up and its height is 30 / 50 = 0.6. Paint at 5 % opacity
    // does not count as ink, and a picture with no ink at all reports its whole area, not an empty
    // one.
    const Case cases[] = {
        {"a plate with a margin",
         "<rect x='10' y='5' width='80' height='30' fill='#0f0'/>",
         {0.1f, 0.3f, 0.8f, 0.6f}},
        {"the whole picture", "<rect width='100' height='50' fill='#0f0'/>", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"a faint haze round a plate",
         "<rect width='100' height='50' fill='#000' opacity='0.05'/>"
         "<rect x='50' y='0' width='50' height='25' fill='#0f0'/>",
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"nothing drawn", "", {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const Sprite sprite = Sprite::FromSvg(
            c.what, std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>") +
                        c.shapes + "</svg>");
        ASSERT_TRUE(sprite.valid()) << c.what;
        const Rect ink = sprite.ink();
        // 0.02 allows 2 pixels across the width of 100 but only 1 over the height of 50.
        EXPECT_NEAR(ink.x, c.ink.x, 0.02f) << c.what;
        EXPECT_NEAR(ink.y, c.ink.y, 0.02f) << c.what;
        EXPECT_NEAR(ink.width, c.ink.width, 0.02f) << c.what;
        EXPECT_NEAR(ink.height, c.ink.height, 0.02f) << c.what;
    }
}

// The limit lies between 4096, which is kept, and 4100, which is refused, and either side can
// break it. Units count: at 96 pixels an inch, 50in is 4800 and 40in is 3840. A percentage gives
// no pixel size by itself, so the viewBox decides if there is one; with neither, the picture is
// let through.
TEST(Sprite, APictureLargerThanTheViewCanShowIsRefusedWithOneLineBeforeItIsRasterised) {
    const auto svg = [](const std::string& size) {
        return "<svg xmlns='http://www.w3.org/2000/svg' " + size + "><rect width='10' height='10'/></svg>";
    };
    // Refused (the first kept small enough to rasterise, should the check ever let one through).
    for (const std::string& size :
         {std::string("width='5000' height='10'"), std::string("width='10px' height='4100px'"),
          std::string("width='1in' height='50in'"), std::string("viewBox='0 0 100000 100000'"),
          std::string("width='100%' viewBox='0 0 100000 100000'")}) {
        // Made anew for each size, so the counts below start at zero and hold only this picture's
        // lines.
        LogCapture log;
        ASSERT_FALSE(Sprite::FromSvg("huge.svg", svg(size)).valid()) << size;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << size;
        EXPECT_EQ(log.Count("huge.svg is larger than the view can show"), 1) << size;
    }
    // Kept: as large as allowed, and a size only the rasteriser knows.
    for (const std::string& size :
         {std::string("width='4096' height='16'"), std::string("viewBox='0 0 16 4000'"),
          std::string("width='40in' height='10pt'"), std::string("width='50%'")}) {
        LogCapture log;
        EXPECT_TRUE(Sprite::FromSvg("large.svg", svg(size)).valid()) << size;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << size;
    }
}

TEST(SpriteTextureCache, NearbySizesShareARasterAndAnotherStepMakesANewOne) {
    auto graphics = Graphics::CreateOffscreen(16, 16);
    // Declared after the graphics and so destroyed before it, while the renderer its textures
    // belong to still exists.
    SpriteTextureCache cache(graphics->renderer(), graphics->lifetime());
    const Sprite sprite = Sprite::FromSvg("two squares", kTwoSquares);
    const Texture* a = cache.Get(sprite, {100, 100});
    const Texture* b = cache.Get(sprite, {95, 90});
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.uploads(), 1);
    const Texture* c = cache.Get(sprite, {120, 120});  // 20 % larger: a step up the ladder
    EXPECT_NE(c, a);
    EXPECT_EQ(cache.uploads(), 2);
    EXPECT_GE(c->width(), 120);
    // A copy of the handle is the same picture; an empty sprite or size draws nothing.
    const Sprite copy = sprite;
    // The 100 pixel raster is still there after the larger one was made: both sizes stay cached
    // side by side, and the lookup goes by the picture, not by which handle asks.
    EXPECT_EQ(cache.Get(copy, {100, 100}), a);
    EXPECT_EQ(cache.Get(Sprite(), {100, 100}), nullptr);
    EXPECT_EQ(cache.Get(sprite, {0, 0}), nullptr);
    // Huge draws are capped rather than rasterised at any size.
    EXPECT_LE(cache.Get(sprite, {100000, 100000})->width(), SpriteTextureCache::kMaxRasterSide);
}

TEST(SpriteTextureCache, OverItsBudgetItDropsWhatWasNotUsedThisFrame) {
    auto graphics = Graphics::CreateOffscreen(16, 16);
    SpriteTextureCache cache(graphics->renderer(), graphics->lifetime(),
                             100 * 100 * 4);  // room for one 100 x 100 raster
    const Sprite sprite = Sprite::FromSvg("two squares", kTwoSquares);
    cache.Get(sprite, {50, 50});
    // Ends the first frame. Without this call both rasters would have been used in the same frame,
    // and neither could be dropped.
    cache.EndFrame();
    cache.Get(sprite, {100, 100});
    cache.EndFrame();  // over budget: the 50 px raster goes, the one used this frame stays
    EXPECT_EQ(cache.entries(), 1);
    EXPECT_EQ(cache.uploads(), 2);
    // Getting the 100 pixel size without another upload shows that the surviving entry is that
    // raster and not the 50 pixel one.
    cache.Get(sprite, {100, 100});
    EXPECT_EQ(cache.uploads(), 2);
}

TEST(TextTexture, RendersOnceUntilTheTextOrSizeChanges) {
    auto graphics = Graphics::CreateOffscreen(16, 16);
    graphics->fonts().SetFontFile(BuiltFont());
    TextTexture text;
    const Texture* t = text.Render(*graphics, "Mellop 1,234", 40);
    ASSERT_NE(t, nullptr) << "font " << BuiltFont();
    EXPECT_GT(t->width(), t->height());
    EXPECT_GE(t->height(), 40);
    text.Render(*graphics, "Mellop 1,234", 40);
    EXPECT_EQ(text.renders(), 1);
    text.Render(*graphics, "Mellop 1,235", 40);
    text.Render(*graphics, "Mellop 1,235", 48);
    // One render for the first text, one for the changed digit and one for the changed size; the
    // repeated call added none.
    EXPECT_EQ(text.renders(), 3);
    // Two lines are taller than one.
    const int oneLine = text.Render(*graphics, "Best", 40)->height();
    // A newline drawn as a character instead of breaking the line would leave the height as it was
    // and fail here.
    EXPECT_GT(text.Render(*graphics, "Best\n\t12", 40)->height(), oneLine * 3 / 2);
    EXPECT_EQ(text.Render(*graphics, "", 40), nullptr);
}

// Small text keeps its own whole pixel size, 12.4 becoming 12, while 100 and 104 go up to one
// shared step that must lie from 100 to 109. A negative size comes out as 1, so the result is
// still a usable size.
TEST(TextTexture, PixelSizesClimbALadderAboveSmallText) {
    EXPECT_EQ(TextTexture::PixelSizeFor(12.4f), 12);
    EXPECT_EQ(TextTexture::PixelSizeFor(24), 24);
    // Above 24 px, sizes within one step share a size at or above them.
    EXPECT_EQ(TextTexture::PixelSizeFor(100), TextTexture::PixelSizeFor(104));  // both on the step of 107.6
    EXPECT_GE(TextTexture::PixelSizeFor(100), 100);
    EXPECT_LT(TextTexture::PixelSizeFor(100), 110);
    EXPECT_EQ(TextTexture::PixelSizeFor(-3), 1);
}

TEST(TextTexture, ATextureThatOutlivesItsRendererOnlyLetsGo) {
    // Has to stay outside the block: locals are destroyed in reverse order, so next to the
    // graphics it would go first and the case would not arise.
    TextTexture text;
    {
        auto graphics = Graphics::CreateOffscreen(16, 16);
        graphics->fonts().SetFontFile(BuiltFont());
        ASSERT_NE(text.Render(*graphics, "gone", 20), nullptr);
    }
    // The renderer freed the texture with itself; destroying the holder must not free it again
    // (the sanitizers watch this).
}

TEST(PngFile, ACaptureSurvivesEncodingAndDecoding) {
    RgbImage image;
    image.width = 3;
    image.height = 2;
    // Three bytes for each of 3 x 2 pixels, 18 in all, row by row. The values of the second row
    // all differ, so swapped channels or misplaced pixels would show in the exact comparison
    // below.
    image.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const auto bytes = PngFile::Encode(image);
    // A PNG begins with a signature of eight bytes, the letters starting at its second byte, so a
    // real file has to be longer than that.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    const auto file = std::filesystem::temp_directory_path() / "mellop-png-roundtrip.png";
    ASSERT_TRUE(PngFile::Save(image, file));
    const auto loaded = PngFile::Load(file);
    // Removed before the result is asserted, so a failed load does not leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->pixels, image.pixels);
    // An image without pixels gives no bytes at all instead of a PNG of size zero.
    EXPECT_TRUE(PngFile::Encode(RgbImage{}).empty());
}

TEST(Window, WithoutADisplayItSaysSoInOneLine) {
    // What the shell would give a program with no desktop (CI runs this way anyway).
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies of the values, because the pointers from getenv need not stay valid once the
    // variables are unset. Variables that were not set are not listed, so they stay unset later
    // instead of coming back empty.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names) {
        if (const char* v = std::getenv(n)) {
            saved.emplace_back(n, v);
        }
        unsetenv(n);
    }
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({}, error);
    // The environment belongs to the whole process, so it is put back right after the one call
    // that needs it bare, before any check and before other tests run.
    for (const auto& [n, v] : saved) {
        setenv(n.c_str(), v.c_str(), 1);
    }
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(error.empty());
    const std::string line = Window::NoDisplayMessage("mellop", error);
    EXPECT_NE(line.find("Xvfb"), std::string::npos);
    // The message is built with the error from Open, so a line break carried in from there would
    // fail here too.
    EXPECT_EQ(line.find('\n'), std::string::npos);
}
