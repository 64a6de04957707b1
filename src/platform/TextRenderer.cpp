/*
 * Draws a string in the world as a textured quad. Place renders the string through the cached
 * texture and works out its local rectangle and matrix; Corners turns that into view positions.
 * DrawWorld and the DrawnText queries both start from Place, so what they report matches what is
 * drawn, and either can trigger a render.
 */
#include "platform/TextRenderer.h"

#include <array>

#include "platform/Graphics.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Transform.h"

namespace Mellop::Platform {

void TextRenderer::OnEnable() {
    scene().drawing().AddWorldDrawable(*this);
}
void TextRenderer::OnDisable() {
    scene().drawing().RemoveWorldDrawable(*this);
}

float TextRenderer::drawDepth() const {
    return transform().position().z;
}

// Dividing fontSize by the rounded pixel size keeps the text's size steady whichever step was
// rendered: 0.5 units at 100 pixels per unit asks for 50, renders at 54, and each pixel then
// counts 0.5/54 units.
std::optional<TextRenderer::Placed> TextRenderer::Place(const WorldDrawContext& context) {
    if (text.empty() || tint.a <= 0.0f || fontSize <= 0.0f) {
        return std::nullopt;
    }
    const Affine2D m = transform().LocalToWorld();
    // Pixels per local unit along the text's height, through the transforms and the camera.
    const float pixelsPerUnit = context.camera.PixelsPerUnit() * m.ApplyVector({0, 1}).Length();
    const int pixelSize = TextTexture::PixelSizeFor(fontSize * pixelsPerUnit);
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const int wrap = wrapWidth > 0.0f ? static_cast<int>(wrapWidth / unitsPerPixel) : 0;
    const Texture* t = texture_.Render(context.graphics, text, pixelSize, wrap, HorizontalAlignment(anchor));
    if (t == nullptr) {
        return std::nullopt;
    }
    Vector2 size{t->width() * unitsPerPixel, t->height() * unitsPerPixel};
    // Both axes shrink together, on the quad alone: 4 by 0.5 with a fitWidth of 3 becomes 3 by
    // 0.375.
    if (fitWidth > 0.0f && size.x > fitWidth) {
        size = size * (fitWidth / size.x);
    }
    drawnSize_ = size;
    return Placed{t, PlaceText(Rect{}, size, anchor), m};
}

// The shift is added before the matrix, so outline offsets turn and scale with the object.
std::array<Vector2, 4> TextRenderer::Corners(const WorldDrawContext& context, const Placed& placed,
                                             Vector2 shift) {
    const Rect& r = placed.local;
    const Affine2D& m = placed.toWorld;
    return {context.ToView(m.Apply(r.min() + shift)),
            context.ToView(m.Apply(Vector2{r.x + r.width, r.y} + shift)),
            context.ToView(m.Apply(r.max() + shift)),
            context.ToView(m.Apply(Vector2{r.x, r.y + r.height} + shift))};
}

void TextRenderer::DrawWorld(const WorldDrawContext& context) {
    const std::optional<Placed> placed = Place(context);
    if (!placed) {
        return;
    }
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        Color edge = outlineColor;
        edge.a *= tint.a;
        // The copies go first so that the text covers their middles.
        for (const Vector2 step : TextTexture::OutlineRing) {
            context.graphics.DrawQuad(placed->texture, Corners(context, *placed, step * outlineWidth), edge);
        }
    }
    context.graphics.DrawQuad(placed->texture, Corners(context, *placed, {}), tint);
}

std::optional<std::array<Vector2, 4>> TextRenderer::DrawnTextCorners(const WorldDrawContext& context) {
    std::optional<Placed> placed = Place(context);
    if (!placed) {
        return std::nullopt;
    }
    // The outline's copies reach outlineWidth beyond the text on every side.
    const float w = outlineWidth > 0.0f && outlineColor.a > 0.0f ? outlineWidth : 0.0f;
    Rect& r = placed->local;
    // Both sides grow, hence twice w in the size: 2 by 0.5 with w 0.1 becomes 2.2 by 0.7.
    r = {r.x - w, r.y - w, r.width + 2.0f * w, r.height + 2.0f * w};
    return Corners(context, *placed, {});
}

std::optional<Rect> TextRenderer::DrawnTextRect(const WorldDrawContext& context) {
    const std::optional<std::array<Vector2, 4>> corners = DrawnTextCorners(context);
    if (!corners) {
        return std::nullopt;
    }
    return Rect::Around(*corners);
}

}  // namespace Mellop::Platform
