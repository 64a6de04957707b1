// The layout tour (scripts/layout-tour.mellop) in English and German on a phone's screen and on a
// tall one: on every screen and overlay no text runs outside the view or its box, and no two
// texts overlap (LayoutCheck), but for the ones listed below. Each language and size is one run of
// the program, the four side by side. The tour's pictures go to the test's own temporary folder,
// or, for people to look at, to a folder named on the test's command line:
//     build/bin/test_script --gtest_filter='LayoutTour.*' --shots=DIR    (DIR/en-540x960/...)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "script/LayoutCheck.h"
#include "script/ProgramRun.h"

namespace {

using namespace Mellop::Tests;

// Overlaps the screens still show while they are being mended; whoever mends one removes its
// entry. A listed problem that no longer shows anywhere on the tour fails the test as well, so
// that the list only shrinks. Each is the screen (the tour's picture), the text and the other text
// or the edge it runs over, in either language, at either size.
const std::vector<LayoutProblem> BeingMended = {
    {"09-round-busy", "Serie x 1", "+10"},
    {"09-round-busy", "Streak x 1", "+10"},
    {"11-song-complete", "+1", "+40"},
    {"11-song-complete", "Serie x 4", "+40"},
    {"11-song-complete", "Serie x 4", "Lied geschafft"},
    {"11-song-complete", "Streak x 4", "+40"},
    {"11-song-complete", "Streak x 4", "Song Complete"},
};

struct TourRun {
    std::string language;
    std::string size;
    std::string Name() const { return language + "-" + size; }
};

const std::vector<TourRun> Runs = {
    {"en", "540x960"}, {"en", "1080x2400"}, {"de", "540x960"}, {"de", "1080x2400"}};

// The folder named by --shots=DIR on the command line, or none.
std::filesystem::path ShotsFolder() {
    for (const std::string& argument : testing::internal::GetArgvs()) {
        if (argument.starts_with("--shots=")) {
            return argument.substr(std::string("--shots=").size());
        }
    }
    return {};
}

// The name of each `state` of a script: the picture taken last before it.
std::vector<std::string> StateNames(const std::filesystem::path& script) {
    std::vector<std::string> names;
    std::istringstream lines(ReadText(script));
    std::string shot;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("shot ")) {
            shot = line.substr(5);
        } else if (line == "state") {
            names.push_back(shot);
        }
    }
    return names;
}

bool SameProblem(const LayoutProblem& a, const LayoutProblem& b) {
    return a.screen == b.screen &&
           ((a.text == b.text && a.other == b.other) || (a.text == b.other && a.other == b.text));
}

TEST(LayoutTour, NoTextRunsOutOrOverlapsOnAnyScreenInEitherLanguage) {
    TemporaryFolder folder;
    const std::filesystem::path shots = ShotsFolder().empty() ? folder.path : ShotsFolder();
    const std::filesystem::path script = Scripts / "layout-tour.mellop";
    const std::vector<std::string> names = StateNames(script);
    std::vector<Outcome> outcomes(Runs.size());
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < Runs.size(); ++i) {
        runs.emplace_back([&, i] {
            const std::filesystem::path own = folder.path / Runs[i].Name();
            const std::filesystem::path out = shots / Runs[i].Name();
            std::filesystem::create_directories(own);
            outcomes[i] = RunProgram("--script '" + script.string() + "' --out '" + out.string() +
                                         "' --size " + Runs[i].size + " --seed 7 --lang " + Runs[i].language,
                                     own);
        });
    }
    for (std::thread& t : runs) {
        t.join();
    }
    std::vector<bool> seen(BeingMended.size(), false);
    for (std::size_t i = 0; i < Runs.size(); ++i) {
        const TourRun& run = Runs[i];
        ASSERT_EQ(outcomes[i].status, 0) << run.Name() << ": " << outcomes[i].err;
        const std::vector<nlohmann::json> states = outcomes[i].States();
        ASSERT_EQ(states.size(), names.size()) << run.Name();
        for (std::size_t s = 0; s < states.size(); ++s) {
            EXPECT_TRUE(std::filesystem::exists(shots / run.Name() / (names[s] + ".png"))) << names[s];
            for (const LayoutProblem& p : LayoutCheck::Check(states[s], names[s])) {
                const auto listed = std::find_if(BeingMended.begin(), BeingMended.end(),
                                                 [&](const LayoutProblem& m) { return SameProblem(m, p); });
                if (listed != BeingMended.end()) {
                    seen[static_cast<std::size_t>(listed - BeingMended.begin())] = true;
                    continue;
                }
                ADD_FAILURE() << p.Describe() << " (" << run.language << ", " << run.size << ")";
            }
        }
    }
    for (std::size_t m = 0; m < BeingMended.size(); ++m) {
        EXPECT_TRUE(seen[m]) << BeingMended[m].Describe()
                             << ": no longer shows on the tour; take it off the list of those being mended";
    }
}

}  // namespace
