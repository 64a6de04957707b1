#include "script/LayoutCheck.h"

#include <algorithm>
#include <optional>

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
    return std::max({outer.x - inner.x, outer.y - inner.y, (inner.x + inner.w) - (outer.x + outer.w),
                     (inner.y + inner.h) - (outer.y + outer.h)});
}

// The overlap of two rectangles (zero-sized when they miss).
Box Overlap(const Box& a, const Box& b) {
    const double x = std::max(a.x, b.x);
    const double y = std::max(a.y, b.y);
    const double r = std::min(a.x + a.w, b.x + b.w);
    const double t = std::min(a.y + a.h, b.y + b.h);
    return {x, y, std::max(0.0, r - x), std::max(0.0, t - y)};
}

}  // namespace

std::string BoxEdge(const std::string& box) {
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
            if (both.w <= Slack || both.h <= Slack) {
                continue;
            }
            const std::string first = under.at("text").get<std::string>();
            const std::string second = over.at("text").get<std::string>();
            if (first == second && both.area() >= ShadowShare * std::min(a.area(), b.area())) {
                continue;  // one text and its shadow
            }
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
