#pragma once
// An axis-aligned rectangle: its lower-left corner (x, y) and its size, with y up. The units are
// the caller's: canvas units for the UI, screen pixels for drawing, world units for the playfield.
#include <algorithm>
#include <span>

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
    // The smallest rectangle that holds every point (an empty one at the origin for none).
    static constexpr Rect Around(std::span<const Vector2> points) {
        if (points.empty()) {
            return {};
        }
        Vector2 lo = points.front();
        Vector2 hi = points.front();
        for (const Vector2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return FromMinMax(lo, hi);
    }
    // The part of this rectangle inside the other (empty, at the nearest point, when they miss).
    constexpr Rect Intersect(const Rect& o) const {
        const Vector2 lo{std::max(x, o.x), std::max(y, o.y)};
        const Vector2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
        return FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    constexpr bool HasArea() const { return width > 0.0f && height > 0.0f; }
    // Whether the other lies wholly inside this one (edges included).
    constexpr bool Holds(const Rect& o) const {
        return o.x >= x && o.y >= y && o.x + o.width <= x + width && o.y + o.height <= y + height;
    }
};

}  // namespace Mellop::Platform
