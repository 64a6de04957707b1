/*
 * Works out which UI elements a key press could land on, keeps one of them focused and draws a
 * two-tone ring around it. Candidates rebuilds the list from what is drawn now, and
 * SortReadingOrder puts it in rows. Current, Move and Draw pass that fresh list to Land, which
 * turns the remembered element into an index into it, so an index holds for that one list only.
 * Press goes through Current. The remembered pointer is shared state that any of these calls may
 * change, Draw included when the ring is shown.
 */
#include "platform/UiFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {
namespace {

// Segments of each rounded corner of the ring.
constexpr int CornerSegments = 6;
// The ring: a dark outer band so it reads on light art, a bright inner one for dark art.
constexpr Color RingOuter{0.18f, 0.05f, 0.22f, 0.85f};
// Drawn over the dark band at half its width, so a dark edge stays visible on both sides.
constexpr Color RingInner{1.0f, 0.86f, 0.25f, 1.0f};

// Walks up the parents starting with the element itself, so an element is within itself; a null
// element is within nothing.
bool IsWithin(const RectTransform* element, const RectTransform* ancestor) {
    for (const RectTransform* r = element; r != nullptr; r = r->parentRect()) {
        if (r == ancestor) {
            return true;
        }
    }
    return false;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)});
}

// The outline of a rounded rectangle, `inset` in from `r`, corner radius `radius`: points anticlockwise.
std::vector<Vector2> RoundedOutline(const Rect& r, float radius) {
    // The radius is held to half the shorter side, so opposite corners cannot overlap: a rectangle
    // 60 by 20 gets at most 10. A negative size gives 0.
    const float rad = std::max(0.0f, std::min({radius, r.width * 0.5f, r.height * 0.5f}));
    // Bottom right, top right, top left, bottom left, with y up; the start angle of each corner,
    // from -90 degrees in steps of 90, relies on this order.
    const std::array<Vector2, 4> centres = {
        Vector2{r.max().x - rad, r.y + rad}, Vector2{r.max().x - rad, r.max().y - rad},
        Vector2{r.x + rad, r.max().y - rad}, Vector2{r.x + rad, r.y + rad}};
    std::vector<Vector2> points;
    for (int corner = 0; corner < 4; ++corner) {
        const float start =
            -std::numbers::pi_v<float> * 0.5f + static_cast<float>(corner) * std::numbers::pi_v<float> * 0.5f;
        // Both ends of the arc are included, so a corner has 7 points and the outline 28 whatever
        // the radius; at radius 0 they coincide. DrawBand needs equal counts to pair two outlines.
        for (int i = 0; i <= CornerSegments; ++i) {
            const float a = start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / CornerSegments;
            points.push_back({centres[static_cast<std::size_t>(corner)].x + std::cos(a) * rad,
                              centres[static_cast<std::size_t>(corner)].y + std::sin(a) * rad});
        }
    }
    return points;
}

// A band between two rounded rectangles, as triangles.
void DrawBand(Graphics& graphics, const Rect& outer, float outerRadius, float width, Color color) {
    const Rect inner{outer.x + width, outer.y + width, outer.width - 2.0f * width,
                     outer.height - 2.0f * width};
    const std::vector<Vector2> out = RoundedOutline(outer, outerRadius);
    // Taking the width off the radius keeps both arcs about the same centres, so the band is
    // equally thick round the corners.
    const std::vector<Vector2> in = RoundedOutline(inner, std::max(0.0f, outerRadius - width));
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    const int n = static_cast<int>(out.size());
    // Vertices alternate: outer point i is at 2i, the inner point facing it at 2i + 1.
    for (int i = 0; i < n; ++i) {
        vertices.push_back({out[static_cast<std::size_t>(i)], {}, color});
        vertices.push_back({in[static_cast<std::size_t>(i)], {}, color});
    }
    for (int i = 0; i < n; ++i) {
        // Wraps from the last pair to the first to close the ring: with 28 points, pair 27 joins
        // pair 0. Each step adds two triangles.
        const int j = (i + 1) % n;
        indices.insert(indices.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
    }
    graphics.DrawTriangles(nullptr, vertices, indices);
}

}  // namespace

// Tests both directions, as either element may be the parent; siblings under one parent do not
// match, and null matches nothing.
bool UiFocus::SameButton(const RectTransform* a, const RectTransform* b) {
    return a != nullptr && b != nullptr && (IsWithin(a, b) || IsWithin(b, a));
}

std::vector<Focusable> UiFocus::Candidates() const {
    std::vector<Focusable> found;
    for (const VisibleElement& e : drawing_.VisibleElements()) {
        if (!e.takesTouches) {
            continue;
        }
        RectTransform* target = SceneDrawing::PressTarget(e.element);
        // The hit element may be a child of the target, such as a label on a button, so being
        // within it is enough. A hit on nothing fails the test too.
        if (target == nullptr || !IsWithin(drawing_.HitTest(e.viewRect.center()), target)) {
            continue;  // listens to nothing, or something else is on top of it
        }
        // Several visible parts can lead to one press target; they become a single entry whose
        // bounds cover them all, so the focus stops there once and the ring surrounds the whole.
        const auto same =
            std::find_if(found.begin(), found.end(), [&](const Focusable& f) { return f.element == target; });
        if (same != found.end()) {
            same->viewRect = Union(same->viewRect, e.viewRect);
        } else {
            found.push_back({target, e.viewRect});
        }
    }
    SortReadingOrder(found);
    return found;
}

// Sorts by centre height first, then cuts the list into rows and sorts each by left edge. The
// first sort is what makes a row a contiguous run. Both sorts are stable, so ties keep their
// incoming order.
void UiFocus::SortReadingOrder(std::vector<Focusable>& elements) {
    std::stable_sort(elements.begin(), elements.end(), [](const Focusable& a, const Focusable& b) {
        return a.viewRect.center().y > b.viewRect.center().y;
    });
    std::vector<Focusable> ordered;
    ordered.reserve(elements.size());
    std::size_t row = 0;
    while (row < elements.size()) {
        const Rect& first = elements[row].viewRect;
        std::size_t end = row + 1;
        // The row is measured against its first element's lower edge: if that spans y 100 to 150,
        // a centre at 110 joins the row and one at 95 starts the next.
        while (end < elements.size() && elements[end].viewRect.center().y >= first.y) {
            ++end;
        }
        std::stable_sort(elements.begin() + static_cast<std::ptrdiff_t>(row),
                         elements.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Focusable& a, const Focusable& b) { return a.viewRect.x < b.viewRect.x; });
        row = end;
    }
}

int UiFocus::Land(const std::vector<Focusable>& candidates) {
    const auto index = [&](const RectTransform* element) -> int {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (candidates[i].element == element) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    if (candidates.empty()) {
        return -1;
    }
    // The remembered pointer is only compared with the candidates here, not followed, so an
    // element that has gone simply is not found.
    int at = focused_ != nullptr ? index(focused_) : -1;
    if (at < 0 && preferred_) {
        if (const RectTransform* preferred = preferred_(); preferred != nullptr) {
            for (std::size_t i = 0; i < candidates.size() && at < 0; ++i) {
                if (SameButton(candidates[i].element, preferred)) {
                    at = static_cast<int>(i);
                }
            }
        }
    }
    if (at < 0) {
        // The first in reading order, looked up afresh each time until the player moves: while a
        // screen slides in, its first element on the view is not yet its first.
        return 0;
    }
    // Remembers the landing, so a preferred element once landed on keeps the focus even if the
    // preference changes later.
    focused_ = candidates[static_cast<std::size_t>(at)].element;
    return at;
}

RectTransform* UiFocus::Current() {
    const std::vector<Focusable> candidates = Candidates();
    const int at = Land(candidates);
    return at < 0 ? nullptr : candidates[static_cast<std::size_t>(at)].element;
}

bool UiFocus::Move(int steps) {
    const std::vector<Focusable> candidates = Candidates();
    const int at = Land(candidates);
    if (at < 0) {
        return false;
    }
    const int n = static_cast<int>(candidates.size());
    // The second modulo brings negative steps back into range: with 4 candidates, -1 from index 0
    // gives -1, then 3. Storing the element fixes the focus even if Land had fallen back to the
    // first.
    focused_ = candidates[static_cast<std::size_t>(((at + steps) % n + n) % n)].element;
    return true;
}

bool UiFocus::Press(double time) {
    RectTransform* element = Current();
    if (element == nullptr) {
        return false;
    }
    drawing_.Click(*element, time);
    return true;
}

void UiFocus::Draw(Graphics& graphics) {
    if (!shown_) {
        return;
    }
    const std::vector<Focusable> candidates = Candidates();
    const int at = Land(candidates);
    if (at < 0) {
        return;
    }
    const Vector2 view = graphics.viewPixels();
    // Ring sizes are in reference pixels: a view half the reference width halves them.
    const float scale = view.x / Graphics::kReferenceResolution.x;
    const Rect& r = candidates[static_cast<std::size_t>(at)].viewRect;
    const float gap = RingGap * scale;
    const float width = RingWidth * scale;
    const Rect outer{r.x - gap - width, r.y - gap - width, r.width + 2.0f * (gap + width),
                     r.height + 2.0f * (gap + width)};
    // The band's outer radius is the ring radius plus its width, which leaves the inner edge at
    // the ring radius: 52 outside and 40 inside at scale 1.
    DrawBand(graphics, outer, RingRadius * scale + width, width, RingOuter);
    // At scale 1 the dark band is 12 wide and the bright one starts 3 in and is 6 wide, leaving 3
    // dark on either side. It has to be drawn second to show.
    const float inset = width * 0.25f;
    const Rect inner{outer.x + inset, outer.y + inset, outer.width - 2.0f * inset,
                     outer.height - 2.0f * inset};
    DrawBand(graphics, inner, RingRadius * scale + width - inset, width * 0.5f, RingInner);
}

}  // namespace Mellop::Platform
