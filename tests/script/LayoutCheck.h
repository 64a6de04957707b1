#pragma once
// Checks one state's layout (`layout` and `view`, see script/LayoutReport.h) as a demanding player
// reads a screen. A problem is:
// - a text that runs outside the view;
// - a text that runs outside its own box (the button or plate it is drawn on, as the report finds
//   it: the nearest box among its ancestors, else the last box of its canvas drawn before it under
//   its centre and larger than it);
// - two visible texts that overlap (as drawn: the quads of words that lean, not the upright
//   rectangles around them).
// Two texts may overlap when the later one's own box is opaque, drawn after the earlier one and
// holds their overlap: that plate hides the earlier words where the later ones lie (a dialog's
// question over the page under it). The same words drawn twice in nearly one place are one text and its
// shadow. Rectangles touching within Slack reference pixels do not count: a text's box holds its font's whole
// line height, above and below its ink.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Mellop::Tests {

struct LayoutProblem {
    std::string screen;
    std::string text;
    // The other text, or the edge it runs over: ViewEdge or BoxEdge(box name).
    std::string other;

    bool operator==(const LayoutProblem&) const = default;
    // As a failure names it: screen, then both texts.
    std::string Describe() const;
};

inline constexpr const char* ViewEdge = "(the view's edge)";
std::string BoxEdge(const std::string& box);

class LayoutCheck {
public:
    // Reference pixels two rectangles may overlap by, or a text run over its box or the view.
    static constexpr double Slack = 2.0;
    // The share of the smaller of two rectangles holding the same words that their overlap must
    // reach for them to be one text and its shadow.
    static constexpr double ShadowShare = 0.5;

    // The problems of one state, each named with `screen`.
    static std::vector<LayoutProblem> Check(const nlohmann::json& state, const std::string& screen);
};

}  // namespace Mellop::Tests
