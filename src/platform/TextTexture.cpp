/*
 * Turns strings into white textures with SDL_ttf and measures them without rendering. Render keeps
 * one result with the inputs that made it and answers from that while they stay equal. Measure
 * lays the text out by itself, expanding tabs through the same helper. PixelSizeFor limits how
 * many sizes callers ask for.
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

// A string that SDL_ttf fails to size counts as 0 wide.
int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

TextExtent TextTexture::Measure(FontLibrary& fonts, const std::string& text, int pixelSize, int wrapPixels) {
    TextExtent e;
    TTF_Font* font = fonts.At(pixelSize);
    if (font == nullptr || text.empty()) {
        return e;
    }
    const std::string shown = WithoutTabs(text);
    std::size_t lineStart = 0;
    // The test includes the end itself, so a trailing new line adds an empty last line: "a\n"
    // measures as two lines.
    while (lineStart <= shown.size()) {
        const std::size_t lineEnd = std::min(shown.find('\n', lineStart), shown.size());
        // Greedy, word by word, as the wrapped rendering breaks its lines.
        std::string line;
        std::size_t at = lineStart;
        while (at < lineEnd) {
            const std::size_t wordEnd = std::min(shown.find(' ', at), lineEnd);
            const std::string word = shown.substr(at, wordEnd - at);
            at = wordEnd + 1;
            if (word.empty()) {
                continue;
            }
            e.widestWord = std::max(e.widestWord, WidthOf(font, word));
            const std::string longer = line.empty() ? word : line + " " + word;
            // A first word is taken however wide it is, so width can exceed wrapPixels. With a
            // limit of 100, words 60 and 50 wide do not fit together and the second starts a new
            // line.
            if (!line.empty() && wrapPixels > 0 && WidthOf(font, longer) > wrapPixels) {
                e.width = std::max(e.width, WidthOf(font, line));
                ++e.lines;
                line = word;
            } else {
                line = longer;
            }
        }
        e.width = std::max(e.width, WidthOf(font, line));
        ++e.lines;
        lineStart = lineEnd + 1;
    }
    // The last line adds its full height, not a skip: 3 lines with skip 30 and height 28 give 88.
    e.height = (e.lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return e;
}

int TextTexture::PixelSizeFor(float pixels) {
    // Written as a negation so that NaN also gives 1; the result is never 0, and callers divide by
    // it.
    if (!(pixels > 1.0f)) {
        return 1;
    }
    if (pixels <= kLadderFrom) {
        return static_cast<int>(std::lround(pixels));
    }
    // The small tolerance keeps a size already on a step from rising to the next through rounding:
    // 32 stays 32 instead of 35, while 50 goes up to 54.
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
    // The inputs are stored before anything can fail, so a failed render is remembered too and
    // gives null without another try until one of them changes.
    rendered_ = true;
    graphics_ = &graphics;
    text_ = text;
    pixelSize_ = pixelSize;
    wrap_ = wrapPixels;
    alignment_ = alignment;
    fonts_ = &fonts;
    fontGeneration_ = fonts.generation();
    texture_ = Texture();
    if (text.empty()) {
        return nullptr;
    }
    TTF_Font* font = fonts.At(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    ++renders_;
    // The font keeps this setting between calls, so it is set before each render.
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
