/*
 * Lays the themes out in a grid of equal cells and draws them into one off-screen frame that is
 * saved as a PNG. ThemeSheet::Draw loads the themes, sizes the image and gives each cell its lower
 * left corner; DrawCell places the parts in world units, and Painter turns them into textured
 * quads in view pixels, with y pointing up. What is drawn later covers what was drawn earlier, so
 * the order of the calls is the layering. The pixels are read while the painter and its text
 * textures still exist.
 */
#include "ThemeSheet.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

#include "content/ContentLoader.h"
#include "content/ContentSprites.h"
#include "platform/ContentRoot.h"
#include "platform/Graphics.h"
#include "platform/PngFile.h"
#include "platform/TextTexture.h"

namespace Mellop::Core {

namespace {

using Platform::Color;
using Platform::Graphics;
using Platform::Sprite;
using Platform::Vector2;

// The parts every catcher shares, as the catcher template assembles them (content/README.md).
constexpr const char* kShadowArt = "art/shadow.svg";
constexpr const char* kBowlBackArt = "art/catcher/bowl-back.svg";
constexpr const char* kBowlFrontArt = "art/catcher/bowl-front.svg";
constexpr const char* kCameraFaceArt = "art/catcher/camera-face.svg";
constexpr const char* kCatcherFaceArt = "art/catcher/face-default.svg";
constexpr const char* kCatchableFaceArt = "art/catchable/face-default.svg";
// Offsets from the catcher body's pivot in world units: three minis in the lowest row, two above
// them and one on top. They are drawn in this order, so the upper ones overlap the lower ones.
constexpr std::array<Vector2, 6> kFillerSlots{Vector2{-0.17f, 0.12f}, Vector2{0.0f, 0.11f},
                                              Vector2{0.17f, 0.12f},  Vector2{-0.085f, 0.19f},
                                              Vector2{0.085f, 0.19f}, Vector2{0.0f, 0.26f}};

// A cell, in world units: the catcher left, the catchable and the mini to its right, the floor
// line near the bottom and the catch line one unit above it, a title over everything.
constexpr Vector2 kCellSize{3.3f, 2.4f};
constexpr float kFloorHeight = 0.3f;
constexpr float kCatchLineAboveFloor = 1.0f;
constexpr float kCatcherX = 0.9f;
constexpr float kCatchableX = 2.15f;
constexpr float kMiniX = 2.9f;
constexpr float kTitleHeight = 0.16f;
constexpr float kCaptionHeight = 0.12f;
constexpr Color kInk = Color::FromBytes(0x2B, 0x1D, 0x3A);  // the art's outline colour
constexpr Color kPaper = Color::White();                    // text on dark backgrounds
constexpr Color kFloorLine = Color::FromBytes(0x2B, 0x1D, 0x3A, 0x60);
constexpr Color kGap = Color::FromBytes(0xF4, 0xF0, 0xF8);

// Holds references only, so the graphics and the sprites must outlive it. It must itself live
// until the frame has been read, because it owns the text textures that the quads use.
class Painter {
public:
    Painter(Graphics& graphics, ContentSprites& sprites) : graphics_(graphics), sprites_(sprites) {}

    // Draws a sprite with its pivot at `at` (view pixels), scaled and turned by `degrees`.
    void Sprite(const std::string& path, Vector2 at, float scale = 1.0f, float degrees = 0.0f) {
        // A sprite that cannot be had leaves its place empty, and the rest of the cell is still
        // drawn.
        const Platform::Sprite sprite = sprites_.Get(path);
        if (!sprite.valid()) {
            return;
        }
        // World units become pixels here: a sprite 0.5 units wide is 100 pixels at scale 1 and 45
        // at scale 0.45.
        const Vector2 size = sprite.worldSize() * (ThemeSheet::PixelsPerUnit * scale);
        // The pivot is a fraction of the size. The corners are taken relative to it, so the sprite
        // turns about its pivot: for 100 by 100 pixels and a pivot of 0.5, 0.5 they run from -50
        // to 50.
        const Vector2 lo{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
        const Vector2 hi = lo + size;
        const float radians = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Turns counterclockwise for positive degrees, y being up, and then moves to `at`: at 90
        // degrees the offset (1, 0) becomes (0, 1).
        const auto place = [&](Vector2 p) { return at + Vector2{p.x * c - p.y * s, p.x * s + p.y * c}; };
        const std::array<Vector2, 4> corners{place(lo), place({hi.x, lo.y}), place(hi), place({lo.x, hi.y})};
        if (const Platform::Texture* texture = graphics_.sprites().Get(sprite, size)) {
            graphics_.DrawQuad(texture, corners, Color::White());
        }
    }

    void Fill(Vector2 lo, Vector2 size, Color color) {
        // No texture is passed, so the quad shows the plain colour. The corners go round the
        // rectangle in the same order as those of a sprite.
        graphics_.DrawQuad(nullptr, {lo, lo + Vector2{size.x, 0}, lo + size, lo + Vector2{0, size.y}}, color);
    }

    // Text with its left end (or its middle, when centred) at `at` (view pixels, its middle height).
    void Text(const std::string& text, Vector2 at, float pixels, Color color, bool centred = false) {
        // Each text gets a label of its own, as reusing one would replace a texture that an
        // earlier quad of this frame still needs. A deque leaves its existing elements where they
        // are when it grows.
        Platform::TextTexture& label = labels_.emplace_back();
        const Platform::Texture* texture = label.Render(
            graphics_, text, Platform::TextTexture::PixelSizeFor(pixels), 0, Platform::TextAlignment::Left);
        if (texture == nullptr) {
            return;
        }
        // The quad takes the texture's own pixel size, so the text is not stretched. A centred
        // text 80 pixels wide at x 430 starts at 390.
        const Vector2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        const Vector2 lo = at - Vector2{centred ? size.x * 0.5f : 0.0f, size.y * 0.5f};
        graphics_.DrawQuad(texture, {lo, lo + Vector2{size.x, 0}, lo + size, lo + Vector2{0, size.y}}, color);
    }

private:
    Graphics& graphics_;
    ContentSprites& sprites_;
    std::deque<Platform::TextTexture> labels_;  // each keeps its texture until the frame is read
};

// Plum text on light backgrounds, white on dark ones (the Robot's night deck).
Color InkOn(Color background) {
    // Weighs green most and blue least, as the eye does, with channels from 0 to 1. White gives 1
    // and gets plum text; (0.2, 0.2, 0.4) gives about 0.22 and gets white.
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luminance < 0.45f ? kPaper : kInk;
}

// `origin` is the cell's lower left corner in view pixels. The background comes first because it
// covers the whole cell.
void DrawCell(Painter& paint, const GameTheme& theme, std::size_t index, Vector2 origin) {
    const float unit = ThemeSheet::PixelsPerUnit;
    // For places within the cell; x 2.15 lies 430 pixels right of the origin. Plain offsets from a
    // point already in pixels are multiplied by `unit` alone, or the origin would be added twice.
    const auto world = [&](Vector2 p) { return origin + p * unit; };
    const Color ink = InkOn(theme.backgroundColor);
    paint.Fill(origin, kCellSize * unit, theme.backgroundColor);
    paint.Fill(world({0.1f, kFloorHeight}), Vector2{kCellSize.x - 0.2f, 0.012f} * unit, kFloorLine);

    // The number is the theme's position in the list, counted from 0.
    std::string title = std::to_string(index) + "  " + theme.assetName + "  " + theme.themeName;
    if (theme.canBeFirstTheme) {
        title += "  first";
    }
    if (theme.hasCameraFace) {
        title += "  camera";
    }
    paint.Text(title, world({0.12f, kCellSize.y - kTitleHeight}), 0.14f * unit, ink);
    paint.Text("catchable", world({kCatchableX, kCaptionHeight}), 0.1f * unit, ink, true);
    char mini[32];
    std::snprintf(mini, sizeof mini, "mini x%g", ThemeSheet::MiniEnlargement);
    paint.Text(mini, world({kMiniX, kCaptionHeight}), 0.1f * unit, ink, true);

    // The catcher: its root on the floor, its body's pivot on the catch line.
    const Vector2 floor = world({kCatcherX, kFloorHeight});
    // The floor is 60 pixels above the cell's bottom and this point 260.
    const Vector2 body = world({kCatcherX, kFloorHeight + kCatchLineAboveFloor});
    paint.Sprite(kShadowArt, floor);
    // Drawn before the body so that it sits behind it. Only the z part of the rotation matters in
    // a flat drawing.
    if (theme.hasBackBit) {
        paint.Sprite(theme.backSprite, body + theme.backPos * unit, 1.0f, theme.backRotation.z);
    }
    paint.Sprite(theme.catcherBody, body);
    // The camera face replaces the expression and also the bowl, so such a catcher shows no minis.
    if (theme.hasCameraFace) {
        paint.Sprite(kCameraFaceArt, body);
    } else {
        paint.Sprite(kCatcherFaceArt, body + theme.catcherFacePosition * unit);
        // The minis go between the back and the front of the bowl, which makes them look as if
        // they lie inside it.
        paint.Sprite(kBowlBackArt, body);
        for (const Vector2 slot : kFillerSlots) {
            paint.Sprite(theme.miniCatchableBody, body + slot * unit);
        }
        paint.Sprite(kBowlFrontArt, body);
    }

    // A catchable falling towards the catch line, its shadow on the floor.
    const Vector2 catchable = world({kCatchableX, kFloorHeight + kCatchLineAboveFloor + 0.15f});
    // The same shadow art as the catcher's, at less than half its size.
    paint.Sprite(kShadowArt, world({kCatchableX, kFloorHeight}), 0.45f);
    paint.Sprite(theme.catchableBody, catchable);
    paint.Sprite(kCatchableFaceArt, catchable + theme.catchableFacePosition * unit);

    paint.Sprite(theme.miniCatchableBody, world({kMiniX, kFloorHeight + 0.45f}), ThemeSheet::MiniEnlargement);
}

}  // namespace

// `written` stays false unless the PNG was saved. Without a registry the sizes are 0 too; when
// only the drawing or saving fails, they are already filled in.
ThemeSheet::Result ThemeSheet::Draw(const std::filesystem::path& contentRoot,
                                    const std::filesystem::path& pngFile) {
    Result result;
    ContentLoader loader(contentRoot);
    const std::unique_ptr<MasterManager> registry = loader.LoadMasterManager();
    if (registry == nullptr) {
        return result;
    }
    const std::vector<GameTheme>& themes = registry->gameData.themes;
    // Rounds up to whole rows: 7 themes in 3 columns give (7 + 2) / 3 = 3. An empty list would
    // give 0, so at least one row is kept and the image has room for a cell.
    const int rows = std::max(1, (static_cast<int>(themes.size()) + Columns - 1) / Columns);
    constexpr float gap = 6.0f;
    const Vector2 cell = kCellSize * PixelsPerUnit;
    // A gap follows each cell and one more precedes the first. Cells are 660 by 480 pixels, so
    // three columns give 3 * 666 + 6 = 2004, and three rows 3 * 486 + 6 = 1464.
    result.width = static_cast<int>(std::ceil(Columns * (cell.x + gap) + gap));
    result.height = static_cast<int>(std::ceil(rows * (cell.y + gap) + gap));
    result.themes = static_cast<int>(themes.size());

    // Applies to the whole program, not just to this drawing, so it is set back to the empty path
    // at the end, also when no graphics could be created.
    Platform::ContentRoot::Override(contentRoot);
    std::unique_ptr<Graphics> graphics = Graphics::CreateOffscreen(result.width, result.height);
    if (graphics != nullptr) {
        graphics->fonts().SetFontFile(contentRoot / Platform::FontLibrary::kDefaultFontPath);
        ContentSprites sprites;
        // Declared after the graphics and the sprites, so it is destroyed before them and its
        // labels go while the graphics still exist.
        Painter paint(*graphics, sprites);
        graphics->BeginFrame(kGap);
        for (std::size_t i = 0; i < themes.size(); ++i) {
            const int column = static_cast<int>(i) % Columns;
            const int row = static_cast<int>(i) / Columns;
            // Rows count from the top while y points up. In an image 1464 high, row 0 starts at
            // 1464 - 486 = 978 and ends at 1458, one gap below the top edge; row 2 starts at 6.
            const Vector2 origin{gap + column * (cell.x + gap),
                                 static_cast<float>(result.height) - (row + 1) * (cell.y + gap)};
            DrawCell(paint, themes[i], i, origin);
        }
        // Has to come after the last cell, and before the frame is finished and the labels are
        // destroyed.
        result.written = Platform::PngFile::Save(graphics->ReadPixels(), pngFile);
        graphics->FinishFrame();
    }
    Platform::ContentRoot::Override({});
    return result;
}

}  // namespace Mellop::Core
