// The layout check on layouts made for it, and on the real home screen with one label planted
// over another.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "script/LayoutCheck.h"
#include "script/RunnerRun.h"

namespace {

using Mellop::Tests::BoxEdge;
using Mellop::Tests::LayoutCheck;
using Mellop::Tests::LayoutProblem;
using Mellop::Tests::ViewEdge;
using nlohmann::json;

// `box` is the index of the text's box in the list given to State, or null for a text on none. The
// order of the texts in that list is what Check takes as the drawing order.
json Text(const std::string& words, json rect, int z, json box = nullptr) {
    return {{"text", words}, {"rect", std::move(rect)}, {"z", z}, {"box", std::move(box)}};
}

// A text drawn turned: its quad's corners beside its upright rectangle.
json Leaning(json text, json corners) {
    // Check uses the corners only for overlaps between texts; the view and box edges still go by
    // `rect`.
    text["corners"] = std::move(corners);
    return text;
}

// Check decides by `name`, `rect`, `z` and `opaque`; `touches` makes no difference to it.
json Box(const std::string& name, json rect, int z, bool opaque) {
    return {{"name", name}, {"rect", std::move(rect)}, {"z", z}, {"touches", true}, {"opaque", opaque}};
}

json State(json texts, json boxes = json::array()) {
    return {{"view", {0, 0, 1080, 1920}},
            {"layout", {{"texts", std::move(texts)}, {"boxes", std::move(boxes)}}}};
}

struct Case {
    const char* what;
    json state;
    // Compared as a whole list, so a problem too many fails as well as one missing, and the order
    // must be the order Check finds them in.
    std::vector<LayoutProblem> expected;
};

TEST(LayoutCheck, FindsWhatAPlayerWouldSeeAndNothingElse) {
    // "Play" ends at y 160 and "Quit" starts at 158 in the touching case: 2 shared, which is not
    // more than Slack. For the leaning pair the upright rectangles share 500 by 180, but along the
    // normal of the first quad's long edge the quads span about 411 to 479 and 578 to 648, so that
    // axis parts them. On the one plate, "Best" ends at x 420 and "404" starts at 410; the card's
    // z of 0 is below the z of 1 of "Best", so it hides nothing.
    const std::vector<Case> cases = {
        {"apart", State({Text("Play", {100, 100, 200, 60}, 0), Text("Quit", {100, 200, 200, 60}, 1)}), {}},
        {"touching within the slack",
         State({Text("Play", {100, 100, 200, 60}, 0), Text("Quit", {100, 158, 200, 60}, 1)}),
         {}},
        {"overlapping",
         State({Text("Play", {100, 100, 200, 60}, 0), Text("Quit", {150, 130, 200, 60}, 1)}),
         {{"s", "Play", "Quit"}}},
        {"off the right edge",
         State({Text("A long title", {900, 100, 300, 60}, 0)}),
         {{"s", "A long title", ViewEdge}}},
        {"above the top", State({Text("Score", {100, -20, 200, 60}, 0)}), {{"s", "Score", ViewEdge}}},
        {"within its button",
         State({Text("Play", {120, 110, 160, 40}, 1, 0)}, {Box("playButton", {100, 100, 200, 60}, 0, true)}),
         {}},
        {"out of its button",
         State({Text("Nochmal spielen", {60, 110, 280, 40}, 1, 0)},
               {Box("playButton", {100, 100, 200, 60}, 0, true)}),
         {{"s", "Nochmal spielen", BoxEdge("playButton")}}},
        {"a shadow under its text",
         State({Text("+1", {500, 900, 70, 86}, 0), Text("+1", {494, 894, 82, 97}, 1)}),
         {}},
        {"one text with its shadow over another is one problem",
         State({Text("+10", {430, 900, 150, 130}, 0), Text("Streak x 1", {250, 750, 480, 210}, 1),
                Text("Streak x 1", {238, 737, 500, 222}, 2)}),
         {{"s", "+10", "Streak x 1"}}},
        {"a dialog's opaque panel over the page's words",
         State({Text("Mellop", {40, 280, 1000, 150}, 0), Text("Quit the game?", {200, 300, 680, 70}, 2, 0)},
               {Box("quitPanel", {140, 250, 800, 600}, 1, true)}),
         {}},
        {"a see-through shade over the page's words",
         State({Text("Song Complete", {40, 300, 1000, 110}, 0),
                Text("A present for you!", {80, 300, 920, 110}, 2, 0)},
               {Box("presentShade", {0, 0, 1080, 1920}, 1, false)}),
         {{"s", "Song Complete", "A present for you!"}}},
        {"two leaning texts whose upright rectangles overlap but whose quads do not",
         State({Leaning(Text("Song Complete", {100, 300, 600, 300}, 0),
                        {{100, 400}, {650, 300}, {700, 360}, {150, 460}}),
                Leaning(Text("Streak x 4", {150, 420, 500, 250}, 1),
                        {{150, 560}, {600, 480}, {650, 540}, {200, 620}})}),
         {}},
        {"two leaning texts that do overlap",
         State({Leaning(Text("Song Complete", {100, 300, 600, 300}, 0),
                        {{100, 400}, {650, 300}, {700, 360}, {150, 460}}),
                Leaning(Text("Streak x 4", {150, 380, 500, 250}, 1),
                        {{150, 440}, {600, 360}, {650, 420}, {200, 500}})}),
         {{"s", "Song Complete", "Streak x 4"}}},
        {"two texts on one plate",
         State({Text("Best", {160, 906, 260, 68}, 1, 0), Text("404", {410, 904, 260, 72}, 2, 0)},
               {Box("card", {100, 850, 880, 200}, 0, true)}),
         {{"s", "Best", "404"}}},
    };
    for (const Case& c : cases) {
        // "s" is the screen name that the expected problems carry.
        EXPECT_EQ(LayoutCheck::Check(c.state, "s"), c.expected) << c.what;
    }
}

// Takes the home screen's real report, requires it to be clean, then moves one label in the JSON
// and checks again. This shows that the check works on the report's true form and not just on the
// layouts built above.
TEST(LayoutCheck, FailsOnALabelPlantedOverAnotherOnTheRealHomeScreen) {
    Mellop::Core::ScriptOptions options;
    options.seed = 7;
    options.language = "en";
    options.width = 540;
    options.height = 960;
    const Mellop::Tests::ScriptRun run =
        Mellop::Tests::RunScript("until screen Home 10\nwait 1\nstate\n", options);
    // These two stop the test before states[0] is read from a run that failed or reported nothing.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    json home = run.states[0];
    // Has to be clean before the label is moved, or the problems found later could not be put down
    // to the move.
    ASSERT_EQ(LayoutCheck::Check(home, "home"), std::vector<LayoutProblem>{}) << home["layout"].dump();

    // The play button's caption moved onto the title, as a layout slip would put it.
    json* title = nullptr;
    json* play = nullptr;
    // Taken by reference, so that the pointers lead into `home` itself and the move below changes
    // what Check reads. They hold as long as no text is added to or removed from the list.
    for (json& t : home["layout"]["texts"]) {
        if (t["text"] == "Mellop") {
            title = &t;
        } else if (t["text"] == "Play") {
            play = &t;
        }
    }
    // Asserted and not just expected, because both pointers are followed next.
    ASSERT_NE(title, nullptr);
    ASSERT_NE(play, nullptr);
    // Only the position changes. The caption keeps its size and its `box` index, so it still
    // counts as the button's text and is reported against that button too.
    const double x = (*title)["rect"][0].get<double>() + 300.0;
    const double y = (*title)["rect"][1].get<double>() + 40.0;
    (*play)["rect"][0] = x;
    (*play)["rect"][1] = y;
    // It now lies over the title, and out of its own button.
    const std::vector<LayoutProblem> problems = LayoutCheck::Check(home, "home");
    // The title comes first because Check names the text drawn earlier first. Searching the list
    // leaves room for further problems that the moved caption may cause with its new neighbours.
    EXPECT_NE(std::find(problems.begin(), problems.end(), LayoutProblem{"home", "Mellop", "Play"}),
              problems.end());
    EXPECT_NE(
        std::find(problems.begin(), problems.end(), LayoutProblem{"home", "Play", BoxEdge("letsGoButton")}),
        problems.end());
    // The parentheses around the braces keep the macro from splitting its arguments at the commas
    // inside.
    EXPECT_EQ(LayoutProblem({"home", "Mellop", "Play"}).Describe(), "home: \"Mellop\" overlaps \"Play\"");
}

}  // namespace
