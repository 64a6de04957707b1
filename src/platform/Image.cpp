/*
 * Draws a sprite or a plain colour into an element's rectangle, whole or filled in part.
 * DrawCanvas first fits the rectangle to the sprite's aspect, then fetches a texture for its size
 * in the view, and last cuts rectangle and texture coordinates together for a straight fill or
 * builds a triangle fan for a radial one. Fitted is shared with InkRect and DrawnPlateRect, so
 * that what they report agrees with what is drawn. Local rectangles have y up, while texture
 * coordinates have v running down.
 */
#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/Graphics.h"
#include "platform/RectTransform.h"

namespace Mellop::Platform {
namespace {

constexpr float kDegToRad = 0.017453292f;

// The point where a ray from the centre of the unit square [-1, 1]^2 at this angle leaves it.
Vector2 SquareEdge(float degrees) {
    // Scaling the unit direction until its larger component is 1 puts it on the edge: 45 degrees
    // gives (0.707, 0.707), k = 1.414 and the corner (1, 1). The larger component of a unit vector
    // is never 0, so the division holds.
    const float r = degrees * kDegToRad;
    const Vector2 d{std::cos(r), std::sin(r)};
    const float k = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * k;
}

// Degrees counterclockwise from the right, with y up, as SquareEdge takes them.
float OriginAngle(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Right:
            return 0.0f;
        case Image::FillOrigin::Top:
            return 90.0f;
        case Image::FillOrigin::Left:
            return 180.0f;
        case Image::FillOrigin::Bottom:
            break;
    }
    return 270.0f;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (sprite.valid()) {
        RectTransform& r = rectTransform();
        // With stretching anchors the size delta is what is added to the anchored span.
        const Vector2 span = r.size() - r.sizeDelta();
        // For a sprite 50 pixels wide the target is 200 units; if the anchors already span 300,
        // the size delta becomes -100.
        r.SetSizeDelta(sprite.pixelSize() * kCanvasUnitsPerSpritePixel - span);
    }
}

void Image::MatchSpritePivot() {
    if (sprite.valid()) {
        rectTransform().SetPivot(sprite.pivot);
    }
}

Rect Image::Fitted(const Rect& r) const {
    if (!preserveAspect || !sprite.valid()) {
        return r;
    }
    const Vector2 natural = sprite.pixelSize();
    // The smaller ratio makes the whole sprite fit: 50 by 50 in a 200 by 100 rectangle gives
    // min(4, 2) = 2, so 100 by 100, moved in by 50 at the left to centre it.
    const float k = std::min(r.width / natural.x, r.height / natural.y);
    const Vector2 fitted = natural * k;
    return {r.x + (r.width - fitted.x) * 0.5f, r.y + (r.height - fitted.y) * 0.5f, fitted.x, fitted.y};
}

Rect Image::InkRect(const Rect& local) const {
    if (!sprite.valid() || !wholeFill()) {
        return local;  // a bar filled in part shows what its fill says
    }
    const Rect r = Fitted(local);
    const Rect ink = sprite.ink();
    // The ink is given in fractions of the picture, so it is scaled by the fitted rectangle and
    // not by the element's.
    return {r.x + ink.x * r.width, r.y + ink.y * r.height, ink.width * r.width, ink.height * r.height};
}

std::optional<Rect> Image::DrawnPlateRect(const CanvasDrawContext& context) const {
    if (color_.a < PlateAlpha || !wholeFill()) {
        return std::nullopt;
    }
    const Rect r = Fitted(context.rect);
    const Affine2D& m = context.localToView;
    // All four corners are mapped, because under a rotation two opposite ones would not bound the
    // picture.
    const std::array<Vector2, 4> corners = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                                            m.Apply({r.x, r.y + r.height})};
    return Rect::Around(corners);
}

void Image::DrawCanvas(const CanvasDrawContext& context) {
    if (color_.a <= 0.0f) {
        return;
    }
    Rect r = Fitted(context.rect);
    const Affine2D& m = context.localToView;
    // The lengths of the mapped edges give the size in the view even when the element is rotated.
    // They are taken before a fill cuts the rectangle, so the size asked for does not change as a
    // bar fills.
    const Vector2 pixels{m.ApplyVector({r.width, 0}).Length(), m.ApplyVector({0, r.height}).Length()};
    const Texture* texture = sprite.valid() ? context.graphics.sprites().Get(sprite, pixels) : nullptr;
    // A null texture means a plain colour further down, so a sprite that has no texture must stop
    // here or it would be drawn as a solid block.
    if (sprite.valid() && texture == nullptr) {
        return;
    }
    Rect uv{0, 0, 1, 1};
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        if (fillAmount_ <= 0.0f) {
            return;
        }
        if (fillMethod == FillMethod::Horizontal) {
            // Rectangle and uv are cut by the same share, so the picture is revealed and not
            // squeezed. Width 200 filled to 0.25 from the right: w = 50, x moves by 150 and u runs
            // from 0.75 to 1.
            const float w = r.width * fillAmount_;
            if (fillOrigin == FillOrigin::Right) {
                r.x += r.width - w;
                uv = {1 - fillAmount_, 0, fillAmount_, 1};
            } else {
                uv = {0, 0, fillAmount_, 1};
            }
            r.width = w;
        } else {
            const float h = r.height * fillAmount_;
            if (fillOrigin == FillOrigin::Top) {
                r.y += r.height - h;
                uv = {0, 0, 1, fillAmount_};  // the top of the picture is the top of its texture
            } else {
                uv = {0, 1 - fillAmount_, 1, fillAmount_};
            }
            r.height = h;
        }
    }
    if (fillMethod == FillMethod::Radial360 && fillAmount_ < 1.0f) {
        if (fillAmount_ <= 0.0f) {
            return;
        }
        // A fan from the centre: the swept angles, split at the square's corners so that every
        // piece lies along one edge.
        const float start = OriginAngle(fillOrigin);
        // Negative is clockwise, as the angles grow counterclockwise.
        const float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
        std::vector<float> angles{start};
        // These corners run from -675 to 765 degrees, which covers every start (0 to 270) with a
        // full turn either way.
        for (int k = -8; k <= 8; ++k) {
            const float corner = 45.0f + 90.0f * static_cast<float>(k);
            const float along = (corner - start) * (fillClockwise ? -1.0f : 1.0f);
            // Strict at both ends, so that a corner equal to the end angle does not add an empty
            // triangle. From the top, clockwise, at 0.5: start 90, sweep -180, corners 45 and -45,
            // end -90.
            if (along > 0.0f && along < std::fabs(sweep)) {
                angles.push_back(corner);
            }
        }
        // The start stays first and the corners follow in the direction of the sweep; out of
        // order, the triangles would overlap.
        std::sort(angles.begin() + 1, angles.end(),
                  [&](float a, float b) { return fillClockwise ? a > b : a < b; });
        angles.push_back(start + sweep);
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        auto vertex = [&](Vector2 unit) {
            // unit is in [-1, 1]^2; its place in the rectangle and in the picture (v runs down).
            const Vector2 local{r.x + (unit.x + 1) * 0.5f * r.width, r.y + (unit.y + 1) * 0.5f * r.height};
            vertices.push_back({m.Apply(local), {(unit.x + 1) * 0.5f, 1 - (unit.y + 1) * 0.5f}, color_});
        };
        vertex({0, 0});
        for (float a : angles) {
            vertex(SquareEdge(a));
        }
        // Vertex 0 is the centre and each neighbouring pair on the edge closes one triangle: four
        // angles make five vertices and three triangles.
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
        context.graphics.DrawTriangles(texture, vertices, indices);
        return;
    }
    const std::array<Vector2, 4> corners = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                                            m.Apply({r.x, r.y + r.height})};
    context.graphics.DrawQuad(texture, corners, color_, uv);
}

}  // namespace Mellop::Platform
