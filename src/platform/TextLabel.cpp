/*
 * Draws the label as one quad: the canvas scale picks a raster size, texture_ renders the string,
 * and the placed rectangle is mapped to view corners. Layout stays in canvas units throughout.
 */
#include "platform/TextLabel.h"

#include <array>

#include "platform/Graphics.h"

namespace Mellop::Platform {

void TextLabel::DrawCanvas(const CanvasDrawContext& context) {
    if (text_.empty() || color_.a <= 0.0f || fontSize <= 0.0f) {
        return;
    }
    const Affine2D& m = context.localToView;
    // The length of the transformed up vector is the vertical scale, whatever the rotation.
    const float pixelsPerUnit = m.ApplyVector({0, 1}).Length();
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    const int pixelSize = TextTexture::PixelSizeFor(fontSize * pixelsPerUnit);
    // Undoes the snapping of the raster size: 48 units at 1.5 pixels each want 72, get 76, and
    // still draw 48 units high.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const Rect& box = context.rect;
    const int wrapPixels =
        wrap && !shrinkToFit && box.width > 0.0f ? static_cast<int>(box.width / unitsPerPixel) : 0;
    const Texture* t =
        texture_.Render(context.graphics, text_, pixelSize, wrapPixels, HorizontalAlignment(alignment));
    if (t == nullptr) {
        return;
    }
    Vector2 size{t->width() * unitsPerPixel, t->height() * unitsPerPixel};
    if (shrinkToFit && box.width > 0.0f && size.x > box.width) {
        size = size * (box.width / size.x);
    }
    const Rect r = PlaceText(box, size, alignment);
    const std::array<Vector2, 4> corners = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                                            m.Apply({r.x, r.y + r.height})};
    context.graphics.DrawQuad(t, corners, color_);
}

}  // namespace Mellop::Platform
