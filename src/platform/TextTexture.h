#pragma once
// One rendered string, kept as a texture and rendered again only when its text, pixel size, wrap
// width, alignment or font change. The texture is white; the drawing tints it with the text's
// colour, so a colour change costs nothing.
#include <array>
#include <string>

#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

class FontLibrary;
class Graphics;

enum class TextAlignment { Left, Center, Right };

// What a text takes at one pixel size, laid out as Render lays it out: its widest word, its widest
// line and its height in pixels, and how many lines it breaks into.
struct TextExtent {
    int widestWord = 0;
    int width = 0;
    int height = 0;
    int lines = 0;
};

class TextTexture {
public:
    // Lines break at '\n' and, when wrapPixels is above 0, wherever a line would grow wider; a tab
    // shows as four spaces. Null for an empty text or when no font is available.
    const Texture* Render(Graphics& graphics, const std::string& text, int pixelSize, int wrapPixels = 0,
                          TextAlignment alignment = TextAlignment::Center);

    // The text measured at a pixel size, breaking lines between words where they would grow wider
    // than wrapPixels (above 0) as Render does; all zero without a font.
    static TextExtent Measure(FontLibrary& fonts, const std::string& text, int pixelSize, int wrapPixels);

    // The pixel size to render a text drawn at about this many pixels high: whole pixels for small
    // text, and above 24 pixels the step of a ladder 1/8 octave apart at or above it, so that a
    // text that scales in an animation renders a handful of times, not every frame.
    static int PixelSizeFor(float pixels);

    // Where an outlined text draws its outline copies, as shares of the outline width: the eight
    // points of a square ring with the diagonals pulled in onto the circle.
    static constexpr float RingDiagonal = 0.7071f;
    static constexpr std::array<Vector2, 8> OutlineRing = {
        Vector2{1, 0},  Vector2{RingDiagonal, RingDiagonal},
        Vector2{0, 1},  Vector2{-RingDiagonal, RingDiagonal},
        Vector2{-1, 0}, Vector2{-RingDiagonal, -RingDiagonal},
        Vector2{0, -1}, Vector2{RingDiagonal, -RingDiagonal}};

    // How many times it has rendered (tests).
    int renders() const { return renders_; }

private:
    Texture texture_;
    const Graphics* graphics_ = nullptr;
    std::string text_;
    int pixelSize_ = 0;
    int wrap_ = 0;
    TextAlignment alignment_ = TextAlignment::Center;
    int fontGeneration_ = -1;
    const FontLibrary* fonts_ = nullptr;
    bool rendered_ = false;
    int renders_ = 0;
};

}  // namespace Mellop::Platform
