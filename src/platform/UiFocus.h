#pragma once
// The keyboard's and the game controller's focus on the UI: one element that takes presses, which
// the arrows move on and a key presses as a click would. It knows nothing of screens: the elements
// it can land on are those the player could tap now (they show, take touches, listen to presses
// and are on top at their centre), in reading order (rows from the top, each left to right, read
// from their bounds on the view), so that any layout gets a sensible order without being told.
//
// The focus stays on its element while that can be landed on; otherwise it goes to the preferred
// element (the screen's main button, which the game names) or, failing that, the first in reading
// order. The ring around it is drawn here only (SceneDrawing draws it over every canvas), and only
// while shown: the game shows it when a key or the pad moves about the menus and hides it when
// the pointer is used.
#include <functional>
#include <vector>

#include "platform/Rect.h"

namespace Mellop::Platform {

class Graphics;
class RectTransform;
class SceneDrawing;

struct Focusable {
    RectTransform* element = nullptr;  // the element that gets the press
    Rect viewRect;                     // its bounds on the view, pixels, y up
};

class UiFocus {
public:
    // Ring sizes in reference pixels (scaled with the view): the gap between the element and the
    // ring, the ring's width and its corner radius.
    static constexpr float RingGap = 0.0f;
    static constexpr float RingWidth = 12.0f;
    static constexpr float RingRadius = 40.0f;

    explicit UiFocus(SceneDrawing& drawing) : drawing_(drawing) {}

    // What the game prefers the focus on when its element is gone (none: the first).
    void SetPreferred(std::function<RectTransform*()> preferred) { preferred_ = std::move(preferred); }
    // Forgets the element, so that the next look lands on the preferred one (a new screen).
    void Reset() { focused_ = nullptr; }

    // The elements the focus can land on now, in reading order.
    std::vector<Focusable> Candidates() const;
    // Sorts into reading order: rows from the top of the view down (an element belongs to the row
    // whose first element's height spans its centre), each row from left to right.
    static void SortReadingOrder(std::vector<Focusable>& elements);

    // Whether two elements are one button: one is within the other (the element named for a
    // button may be the one that listens or hold it).
    static bool SameButton(const RectTransform* a, const RectTransform* b);

    // The element focused now (landing it anew where needed); null when nothing can be focused.
    RectTransform* Current();
    // Moves `steps` along the reading order, wrapping; false when nothing can be focused.
    bool Move(int steps);
    // Presses the focused element as a tap at its centre would (down, up, click) at `time`
    // (seconds of realtimeSinceStartup); false when nothing can be focused.
    bool Press(double time);

    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }
    // The ring around the focused element, when shown.
    void Draw(Graphics& graphics);

private:
    // The focused element among the candidates, landing it anew where needed; -1 for none.
    int Land(const std::vector<Focusable>& candidates);

    SceneDrawing& drawing_;
    std::function<RectTransform*()> preferred_;
    RectTransform* focused_ = nullptr;
    bool shown_ = false;
};

}  // namespace Mellop::Platform
