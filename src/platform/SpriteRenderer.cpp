/*
 * Draws a sprite as one textured quad while the component is enabled. Size, pivot and transform
 * give the four view corners, and the corners give the pixel size asked of the texture cache, so
 * the raster follows both object scale and camera.
 */
#include "platform/SpriteRenderer.h"

#include <array>

#include "platform/Graphics.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Transform.h"

namespace Mellop::Platform {

void SpriteRenderer::OnEnable() {
    scene().drawing().AddWorldDrawable(*this);
}
void SpriteRenderer::OnDisable() {
    scene().drawing().RemoveWorldDrawable(*this);
}

float SpriteRenderer::drawDepth() const {
    return transform().position().z;
}

Vector2 SpriteRenderer::drawSize() const {
    if (size.x != 0.0f || size.y != 0.0f) {
        return size;
    }
    return sprite.worldSize();
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& context) {
    if (!sprite.valid() || tint.a <= 0.0f) {
        return;
    }
    const Vector2 s = drawSize();
    // Puts the pivot at the local origin: pivot (0.5, 0.25) with size 2 x 4 spans (-1, -1) to (1,
    // 3).
    const Vector2 lo{-sprite.pivot.x * s.x, -sprite.pivot.y * s.y};
    const Vector2 hi = lo + s;
    const Affine2D m = transform().LocalToWorld();
    const std::array<Vector2, 4> corners = {
        context.ToView(m.Apply(lo)), context.ToView(m.Apply({hi.x, lo.y})), context.ToView(m.Apply(hi)),
        context.ToView(m.Apply({lo.x, hi.y}))};
    const Vector2 pixels{Vector2::Distance(corners[0], corners[1]),
                         Vector2::Distance(corners[0], corners[3])};
    const Texture* texture = context.graphics.sprites().Get(sprite, pixels);
    if (texture == nullptr) {
        return;
    }
    Rect uv{0, 0, 1, 1};
    if (flipX) {
        // Runs the texture coordinate from 1 back to 0, so the picture mirrors inside an unmoved
        // quad.
        uv = {1, uv.y, -1, uv.height};
    }
    if (flipY) {
        uv = {uv.x, 1, uv.width, -1};
    }
    context.graphics.DrawQuad(texture, corners, tint, uv);
}

}  // namespace Mellop::Platform
