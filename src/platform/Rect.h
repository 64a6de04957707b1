#pragma once
// An axis-aligned rectangle: its lower-left corner (x, y) and its size, with y up. The units are
// the caller's: canvas units for the UI, screen pixels for drawing, world units for the playfield.
#include <algorithm>

#include "platform/Vector2.h"

namespace Mellop::Platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so that a touch on the border of a button still counts.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    static constexpr Rect FromMinMax(Vector2 lo, Vector2 hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace Mellop::Platform
