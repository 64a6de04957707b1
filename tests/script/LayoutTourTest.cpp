// The layout tour (scripts/layout-tour.mellop) in English and German on a phone's screen and on a
// tall one: on every screen and overlay no text runs outside the view or its box, and no two
// texts overlap (LayoutCheck). Each language and size is one run of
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
    for (std::size_t i = 0; i < Runs.size(); ++i) {
        const TourRun& run = Runs[i];
        ASSERT_EQ(outcomes[i].status, 0) << run.Name() << ": " << outcomes[i].err;
        const std::vector<nlohmann::json> states = outcomes[i].States();
        ASSERT_EQ(states.size(), names.size()) << run.Name();
        for (std::size_t s = 0; s < states.size(); ++s) {
            EXPECT_TRUE(std::filesystem::exists(shots / run.Name() / (names[s] + ".png"))) << names[s];
            for (const LayoutProblem& p : LayoutCheck::Check(states[s], names[s])) {
                ADD_FAILURE() << p.Describe() << " (" << run.language << ", " << run.size << ")";
            }
        }
    }
}

}  // namespace
