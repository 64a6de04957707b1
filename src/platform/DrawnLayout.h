#pragma once
// Where the frame's words and boxes are drawn, for the layout checks of a script or a test: every
// text as it is laid out (after its fitting, wrapping, alignment and every scale on the way to the
// view, through the camera for world texts) and every button and opaque plate, in view pixels
// (y up), in drawing order. Measured only when asked for, never while drawing.
//
// A text is left out when nothing of it shows: blank, faded to nothing, off the view, clipped away by a
// scroll view, or wholly behind an opaque plate drawn after it (a page over the playfield's words).
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Rect.h"

namespace Mellop::Platform {

class RectTransform;

struct DrawnBox {
    const RectTransform* element = nullptr;
    // A button's touch rectangle, a plate's drawn picture, on the view, cut to its ancestors' clips.
    Rect viewRect;
    bool takesTouches = false;
    bool opaque = false;  // hides what was drawn before it under its rectangle
    int order = 0;        // place in drawing order, shared with the texts
};

struct DrawnText {
    std::string_view text;  // valid until the element changes
    Rect viewRect;          // the laid-out text, cut to its ancestors' clips
    int order = 0;
    // The box the text is drawn on, an index into DrawnLayout::boxes: the nearest of its
    // ancestors in the UI tree that is a box (a button's caption, a plate's words), or else the
    // last box of its canvas drawn before it that holds the text's centre and is larger than the
    // text (a label laid over a panel as a later sibling). None for world texts, which are drawn
    // before every box.
    std::optional<std::size_t> box;
    // For words drawn turned (a world text that leans), the corners of their quad on the view,
    // counter-clockwise; viewRect is then the upright rectangle around it. None when upright.
    std::optional<std::array<Vector2, 4>> turned;
};

struct DrawnLayout {
    std::vector<DrawnText> texts;
    std::vector<DrawnBox> boxes;
};

}  // namespace Mellop::Platform
