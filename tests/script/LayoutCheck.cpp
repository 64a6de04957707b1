/*
 * Turns one state's JSON layout into a list of problems. Check first holds every text's rectangle
 * against the view and its own box. It then compares the texts pair by pair, by upright rectangles
 * and after that by a separating-axis test on the drawn quads, and drops pairs that are a text
 * with its shadow or are hidden by an opaque plate. Keys are read with at(), so a missing one
 * throws instead of passing as a clean layout; only a text's `corners` may be absent. Nothing is
 * kept between calls.
 */
#include "script/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Mellop::Tests {
namespace {

struct Box {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    double area() const { return w * h; }
};

Box BoxOf(const nlohmann::json& rect) {
    return {rect.at(0).get<double>(), rect.at(1).get<double>(), rect.at(2).get<double>(),
            rect.at(3).get<double>()};
}

// How far `inner` runs out of `outer` at its worst side.
double Overrun(const Box& inner, const Box& outer) {
    // Negative when `inner` fits, and then it is the room left at the tightest side. A text at x
    // 900 and 300 wide in a view 1080 wide gives 1200 - 1080 = 120.
    return std::max({outer.x - inner.x, outer.y - inner.y, (inner.x + inner.w) - (outer.x + outer.w),
                     (inner.y + inner.h) - (outer.y + outer.h)});
}

// The overlap of two rectangles (zero-sized when they miss).
Box Overlap(const Box& a, const Box& b) {
    const double x = std::max(a.x, b.x);
    const double y = std::max(a.y, b.y);
    const double r = std::min(a.x + a.w, b.x + b.w);
    const double t = std::min(a.y + a.h, b.y + b.h);
    // Without the clamp, rectangles that miss on both axes would have two negative sides, and
    // their area would come out positive.
    return {x, y, std::max(0.0, r - x), std::max(0.0, t - y)};
}

using Corners = std::array<std::pair<double, double>, 4>;

// The corners of the quad a text is drawn on: its reported `corners` when it leans, else its
// rectangle's.
Corners CornersOf(const nlohmann::json& text) {
    if (const auto turned = text.find("corners"); turned != text.end()) {
        Corners c;
        for (std::size_t i = 0; i < c.size(); ++i) {
            c[i] = {turned->at(i).at(0).get<double>(), turned->at(i).at(1).get<double>()};
        }
        return c;
    }
    const Box r = BoxOf(text.at("rect"));
    // The corners go round the rectangle in order, because QuadsOverlap takes each neighbouring
    // pair as an edge.
    return {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
}

// Whether two convex quads overlap by more than Slack across every axis that could part them (the
// normals of their edges): upright rectangles around leaning words overlap where the words do not.
bool QuadsOverlap(const Corners& a, const Corners& b, double slack) {
    // Tries only the edge normals of the quad it is given, so it has to be called once for each
    // quad.
    const auto parted = [&](const Corners& edges) {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const auto [x0, y0] = edges[i];
            const auto [x1, y1] = edges[(i + 1) % edges.size()];
            const double nx = y0 - y1;
            const double ny = x1 - x0;
            const double length = std::hypot(nx, ny);
            // Two corners in one place have no direction between them, and dividing by their
            // length would give no usable number.
            if (length == 0.0) {
                continue;
            }
            const auto span = [&](const Corners& quad) {
                double lo = std::numeric_limits<double>::max();
                double hi = std::numeric_limits<double>::lowest();
                for (const auto [x, y] : quad) {
                    // Dividing by the length puts the projection in the layout's own units, so
                    // that `slack` means the same for long and short edges.
                    const double along = (x * nx + y * ny) / length;
                    lo = std::min(lo, along);
                    hi = std::max(hi, along);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            // The difference is negative when the spans lie apart. One axis with no more than
            // `slack` in common is enough to part the quads.
            if (std::min(ahi, bhi) - std::max(alo, blo) <= slack) {
                return true;
            }
        }
        return false;
    };
    return !parted(a) && !parted(b);
}

}  // namespace

std::string BoxEdge(const std::string& box) {
    // The opening parenthesis matters: Describe tells an edge from another text by it.
    return "(the edge of its box " + box + ")";
}

std::string LayoutProblem::Describe() const {
    const bool edge = !other.empty() && other.front() == '(';
    return screen + ": \"" + text + "\" " + (edge ? "runs over " + other : "overlaps \"" + other + "\"");
}

std::vector<LayoutProblem> LayoutCheck::Check(const nlohmann::json& state, const std::string& screen) {
    std::vector<LayoutProblem> problems;
    const nlohmann::json& texts = state.at("layout").at("texts");
    const nlohmann::json& boxes = state.at("layout").at("boxes");
    const Box view = BoxOf(state.at("view"));
    // A text's `box` is an index into `boxes`, or null when it has none. The pointer returned
    // points into `state`.
    const auto ownBox = [&](const nlohmann::json& text) -> const nlohmann::json* {
        const nlohmann::json& index = text.at("box");
        return index.is_null() ? nullptr : &boxes.at(index.get<std::size_t>());
    };
    for (const nlohmann::json& t : texts) {
        const Box r = BoxOf(t.at("rect"));
        const std::string words = t.at("text").get<std::string>();
        if (Overrun(r, view) > Slack) {
            problems.push_back({screen, words, ViewEdge});
        }
        // Apart from the view's check, so one text can be reported for both edges.
        if (const nlohmann::json* box = ownBox(t);
            box != nullptr && Overrun(r, BoxOf(box->at("rect"))) > Slack) {
            problems.push_back({screen, words, BoxEdge(box->at("name").get<std::string>())});
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // The report lists texts in drawing order: `under` is drawn first.
            const nlohmann::json& under = texts[i];
            const nlohmann::json& over = texts[j];
            const Box a = BoxOf(under.at("rect"));
            const Box b = BoxOf(over.at("rect"));
            const Box both = Overlap(a, b);
            if (both.w <= Slack || both.h <= Slack ||
                !QuadsOverlap(CornersOf(under), CornersOf(over), Slack)) {
                continue;
            }
            const std::string first = under.at("text").get<std::string>();
            const std::string second = over.at("text").get<std::string>();
            if (first == second && both.area() >= ShadowShare * std::min(a.area(), b.area())) {
                continue;  // one text and its shadow
            }
            // The plate must be drawn above the earlier text and hold the shared area, but not the
            // whole earlier text. Two texts on the same plate still clash, as that plate lies
            // under both.
            const nlohmann::json* plate = ownBox(over);
            if (plate != nullptr && plate->at("opaque").get<bool>() &&
                plate->at("z").get<int>() > under.at("z").get<int>() &&
                Overrun(both, BoxOf(plate->at("rect"))) <= Slack) {
                continue;  // the later words' plate hides the earlier ones there
            }
            const LayoutProblem p{screen, first, second};
            // A text and its shadow over another text are one problem.
            const LayoutProblem turned{screen, second, first};
            if (std::find(problems.begin(), problems.end(), p) == problems.end() &&
                std::find(problems.begin(), problems.end(), turned) == problems.end()) {
                problems.push_back(p);
            }
        }
    }
    return problems;
}

}  // namespace Mellop::Tests
