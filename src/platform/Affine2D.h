#pragma once
// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. World matrices of transforms.
#include <cmath>

#include "platform/Vector2.h"

namespace Mellop::Platform {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr float kDegToRad = 0.017453292f;

    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2D FromTRS(Vector2 t, float degrees, Vector2 s) {
        const float r = degrees * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // The inverse map; a degenerate matrix (zero scale) inverts to the identity translation back.
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) {
            return {1, 0, 0, 1, -tx, -ty};
        }
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace Mellop::Platform
