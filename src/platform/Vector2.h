/*
 * A small value type with componentwise arithmetic, usable in constant expressions except for
 * Length and Distance, which need a square root.
 */
#pragma once
// A 2D vector of world units (or pixels, where a caller says so).
#include <cmath>

namespace Mellop::Platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    // k is not checked: at run time a 0 gives infinities or NaN, not an error.
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float k) {
        x *= k;
        y *= k;
        return *this;
    }
    // Compares the floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped, so values outside 0 to 1 overshoot: from (0, 0) to (10, 0), t = 1.5 gives
    // (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float k, Vector2 v) {
    return v * k;
}

}  // namespace Mellop::Platform
