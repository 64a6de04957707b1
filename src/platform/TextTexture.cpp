/*
 * Renders a string to a white texture, to be tinted when drawn, and keeps the latest result.
 * Callers snap their size with PixelSizeFor before calling Render, so small scale changes repeat
 * the same pixel size and hit the kept texture. One object remembers one set of inputs, so
 * alternating between two strings would render each time.
 */
#include "platform/TextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/Graphics.h"

namespace Mellop::Platform {
namespace {

constexpr int kLadderFrom = 24;
constexpr int kStepsPerOctave = 8;

std::string WithoutTabs(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') {
            out += "    ";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int TtfAlignment(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

int TextTexture::PixelSizeFor(float pixels) {
    // The negation catches NaN as well. The result is at least 1, so callers can divide by it.
    if (!(pixels > 1.0f)) {
        return 1;
    }
    // Near 12 pixels an eighth of an octave is about one pixel, so plain rounding is coarse enough
    // here.
    if (pixels <= kLadderFrom) {
        return static_cast<int>(std::lround(pixels));
    }
    // A size of 30 gives 39.26, so step 40, which is 32 pixels. The small subtraction keeps 32
    // itself from climbing a step through float noise.
    const float step = std::ceil(std::log2(pixels) * kStepsPerOctave - 1e-3f);
    return static_cast<int>(std::lround(std::exp2(step / kStepsPerOctave)));
}

const Texture* TextTexture::Render(Graphics& graphics, const std::string& text, int pixelSize, int wrapPixels,
                                   TextAlignment alignment) {
    FontLibrary& fonts = graphics.fonts();
    const bool same = rendered_ && &graphics == graphics_ && text == text_ && pixelSize == pixelSize_ &&
                      wrapPixels == wrap_ && alignment == alignment_ && &fonts == fonts_ &&
                      fonts.generation() == fontGeneration_;
    if (same) {
        return texture_.valid() ? &texture_ : nullptr;
    }
    // The inputs are recorded before anything can fail, so a failed render is not tried again
    // until one of them changes.
    rendered_ = true;
    graphics_ = &graphics;
    text_ = text;
    pixelSize_ = pixelSize;
    wrap_ = wrapPixels;
    alignment_ = alignment;
    fonts_ = &fonts;
    fontGeneration_ = fonts.generation();
    // Dropping the old texture first keeps the early returns below from leaving the previous text
    // in place.
    texture_ = Texture();
    if (text.empty()) {
        return nullptr;
    }
    TTF_Font* font = fonts.At(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    ++renders_;
    // The alignment is a setting of the font object, so it is set before each render rather than
    // assumed from the last one.
    TTF_SetFontWrappedAlign(font, TtfAlignment(alignment));
    const std::string shown = WithoutTabs(text);
    // Wrapped rendering with a width of 0 breaks only at new lines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255},
                                                          std::max(0, wrapPixels));
    texture_ = Texture::FromSurface(graphics.renderer(), surface, graphics.lifetime());
    SDL_FreeSurface(surface);
    return texture_.valid() ? &texture_ : nullptr;
}

}  // namespace Mellop::Platform
