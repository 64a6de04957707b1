#pragma once
// A 2D affine transform (rotation, scale, shear and translation) as the matrix
//     | a  c  tx |
//     | b  d  ty |
// applied to column vectors: p' = (a x + c y + tx, b x + d y + ty). Angles are degrees,
// counter-clockwise with y up, as everywhere in the game.
#include <cmath>
#include <numbers>

#include "platform/Vector2.h"

namespace Mellop::Platform {

struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation * Rotation * Scale: what a transform with these local values does to its children.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
        Affine2D m = Rotation(degrees);
        m.a *= s.x;
        m.b *= s.x;
        m.c *= s.y;
        m.d *= s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }

    // this * o: o applied first, then this.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // A transform that collapses the plane (a scale of zero) has no inverse: Invertible() says so,
    // and Inverse() then returns the all-zero transform (every point maps to the origin).
    constexpr bool Invertible() const { return Determinant() != 0.0f; }
    constexpr Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace Mellop::Platform
