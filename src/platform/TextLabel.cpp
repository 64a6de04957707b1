/*
 * Turns a label's text into a textured quad in view coordinates, with an optional outline behind
 * it. Drawing and measuring both go through Place, which picks a font size, renders the texture
 * and maps the aligned rectangle through the canvas transform, so the two agree on geometry. Place
 * also records the drawn size and whether the text fitted; when it gives up early, those keep
 * their previous values.
 */
#include "platform/TextLabel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/Graphics.h"

namespace Mellop::Platform {

// Tries ever smaller sizes from fontSize down to a floor and keeps the first that fits; at the
// floor it returns that size anyway, with fitFits_ false.
float TextLabel::FittedFontSize(FontLibrary& fonts, const Rect& box, float pixelsPerUnit) {
    // A hit leaves fitFits_ from the earlier search in force, so the two must be stored together.
    if (fitKey_.Matches(text_, fontSize, box, pixelsPerUnit, fonts.generation())) {
        return fitSize_;
    }
    const float floor = fontSize * MinFitShare;
    float size = fontSize;
    while (true) {
        const int pixelSize = TextTexture::PixelSizeFor(size * pixelsPerUnit);
        // Taken from the integer pixel size, not from pixelsPerUnit, so rounding does not change
        // the size in units.
        const float unitsPerPixel = size / static_cast<float>(pixelSize);
        const int wrapPixels = static_cast<int>(box.width / unitsPerPixel);
        const TextExtent e = TextTexture::Measure(fonts, text_, pixelSize, wrapPixels);
        // A single line passes even when taller than the box, and a box without height sets no
        // limit.
        fitFits_ = e.widestWord <= wrapPixels && (e.lines <= 1 || box.height <= 0.0f ||
                                                  static_cast<float>(e.height) * unitsPerPixel <= box.height);
        if (fitFits_ || size <= floor) {
            break;
        }
        // Clamping makes the last try land exactly on the floor, which ends the loop.
        size = std::max(floor, size * FitStep);
    }
    fitKey_ = FitKey{text_, fontSize, box.width, box.height, pixelsPerUnit, fonts.generation()};
    fitSize_ = size;
    return size;
}

void TextLabel::DrawOutline(const CanvasDrawContext& context, const Texture* t,
                            const std::array<Vector2, 4>& corners) const {
    if (outlineWidth <= 0.0f || outlineColor.a <= 0.0f) {
        return;
    }
    Color edge = outlineColor;
    // The outline fades with the text: 0.8 under a text alpha of 0.5 gives 0.4.
    edge.a *= color_.a;
    for (const Vector2 step : TextTexture::OutlineRing) {
        const Vector2 shift = context.localToView.ApplyVector(step * outlineWidth);
        context.graphics.DrawQuad(
            t, {corners[0] + shift, corners[1] + shift, corners[2] + shift, corners[3] + shift}, edge);
    }
}

std::optional<TextLabel::Placed> TextLabel::Place(const CanvasDrawContext& context) {
    if (text_.empty() || color_.a <= 0.0f || fontSize <= 0.0f) {
        return std::nullopt;
    }
    const Affine2D& m = context.localToView;
    const float pixelsPerUnit = m.ApplyVector({0, 1}).Length();
    if (pixelsPerUnit <= 0.0f) {
        return std::nullopt;
    }
    const Rect& box = context.rect;
    const bool wrapping = wrap && !shrinkToFit && box.width > 0.0f;
    const float size = wrapping ? FittedFontSize(context.graphics.fonts(), box, pixelsPerUnit) : fontSize;
    const int pixelSize = TextTexture::PixelSizeFor(size * pixelsPerUnit);
    const float unitsPerPixel = size / static_cast<float>(pixelSize);
    // Same formula as in FittedFontSize, so the lines break at the width that was measured.
    const int wrapPixels = wrapping ? static_cast<int>(box.width / unitsPerPixel) : 0;
    const Texture* t =
        texture_.Render(context.graphics, text_, pixelSize, wrapPixels, HorizontalAlignment(alignment));
    if (t == nullptr) {
        return std::nullopt;
    }
    Vector2 drawn{t->width() * unitsPerPixel, t->height() * unitsPerPixel};
    drawnFontSize_ = size;
    fitted_ = wrapping ? fitFits_ : box.width <= 0.0f || drawn.x <= box.width;
    // Scales the quad, not the texture: 125 units in a box of 100 become 100, and size 20 becomes
    // 16.
    if (shrinkToFit && box.width > 0.0f && drawn.x > box.width) {
        drawnFontSize_ = size * (box.width / drawn.x);
        drawn = drawn * (box.width / drawn.x);
        fitted_ = true;
    }
    const Rect r = PlaceText(box, drawn, alignment);
    return Placed{
        t,
        {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()), m.Apply({r.x, r.y + r.height})}};
}

void TextLabel::DrawCanvas(const CanvasDrawContext& context) {
    if (const std::optional<Placed> placed = Place(context)) {
        // Drawn first so that the text covers its inner part.
        DrawOutline(context, placed->texture, placed->corners);
        context.graphics.DrawQuad(placed->texture, placed->corners, color_);
    }
}

std::optional<Rect> TextLabel::DrawnTextRect(const CanvasDrawContext& context) {
    const std::optional<Placed> placed = Place(context);
    if (!placed) {
        return std::nullopt;
    }
    if (outlineWidth <= 0.0f || outlineColor.a <= 0.0f) {
        return Rect::Around(placed->corners);
    }
    // The outline's copies reach outlineWidth beyond the text on every side.
    const Rect inner = Rect::Around(placed->corners);
    const Vector2 reach = context.localToView.ApplyVector({outlineWidth, outlineWidth});
    const float dx = std::abs(reach.x);
    const float dy = std::abs(reach.y);
    return Rect{inner.x - dx, inner.y - dy, inner.width + 2.0f * dx, inner.height + 2.0f * dy};
}

}  // namespace Mellop::Platform
