#pragma once
// Where a text sits against its box (a UI label's rectangle) or its point (world text): the nine
// combinations of upper/middle/lower and left/centre/right.
#include "platform/Rect.h"
#include "platform/TextTexture.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The alignment of the lines among themselves.
constexpr TextAlignment HorizontalAlignment(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlignment::Left;
        case 2:
            return TextAlignment::Right;
        default:
            return TextAlignment::Center;
    }
}

// The rectangle of a text of this size placed in a box (y up). A box of no size is a point.
constexpr Rect PlaceText(const Rect& box, Vector2 size, TextAnchor a) {
    const int column = static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(a) / 3;     // 0 upper, 1 middle, 2 lower
    const float x = column == 0   ? box.x
                    : column == 1 ? box.x + (box.width - size.x) * 0.5f
                                  : box.x + box.width - size.x;
    const float y = row == 2   ? box.y
                    : row == 1 ? box.y + (box.height - size.y) * 0.5f
                               : box.y + box.height - size.y;
    return {x, y, size.x, size.y};
}

}  // namespace Mellop::Platform
