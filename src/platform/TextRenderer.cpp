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

void TextRenderer::DrawWorld(const WorldDrawContext& context) {
    if (text.empty() || tint.a <= 0.0f || fontSize <= 0.0f) {
        return;
    }
    const Affine2D m = transform().LocalToWorld();
    // Pixels per local unit along the text's height, through the transforms and the camera.
    const float pixelsPerUnit = context.camera.PixelsPerUnit() * m.ApplyVector({0, 1}).Length();
    const int pixelSize = TextTexture::PixelSizeFor(fontSize * pixelsPerUnit);
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const int wrap = wrapWidth > 0.0f ? static_cast<int>(wrapWidth / unitsPerPixel) : 0;
    const Texture* t = texture_.Render(context.graphics, text, pixelSize, wrap, HorizontalAlignment(anchor));
    if (t == nullptr) {
        return;
    }
    Vector2 size{t->width() * unitsPerPixel, t->height() * unitsPerPixel};
    if (fitWidth > 0.0f && size.x > fitWidth) {
        size = size * (fitWidth / size.x);
    }
    drawnSize_ = size;
    const Rect r = PlaceText(Rect{}, size, anchor);
    const auto corners = [&](Vector2 shift) {
        return std::array<Vector2, 4>{context.ToView(m.Apply(r.min() + shift)),
                                      context.ToView(m.Apply(Vector2{r.x + r.width, r.y} + shift)),
                                      context.ToView(m.Apply(r.max() + shift)),
                                      context.ToView(m.Apply(Vector2{r.x, r.y + r.height} + shift))};
    };
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        Color edge = outlineColor;
        edge.a *= tint.a;
        for (const Vector2 step : TextTexture::OutlineRing) {
            context.graphics.DrawQuad(t, corners(step * outlineWidth), edge);
        }
    }
    context.graphics.DrawQuad(t, corners({}), tint);
}

}  // namespace Mellop::Platform
