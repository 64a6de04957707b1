// What the scripted driver refuses before anything runs: every number it takes has a range, a
// value nests only so deep, a script is a file, and the options are checked as strictly. Each
// refusal is exit 2 naming the line (or the option), at once: none of these may run the game
// for a moment, let alone for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "script/ProgramRun.h"

namespace {

using namespace Mellop::Tests;

// Longer than any refusal takes, far shorter than the game's start-up splash.
constexpr std::chrono::seconds AtOnce{1};

struct Refused {
    std::string what;     // the test's name for the case
    std::string script;   // the script's text
    std::string options;  // more options; "{script}" stands for the script's path
    std::string message;  // part of the line on standard error
};

void PrintTo(const Refused& refused, std::ostream* os) {
    *os << refused.what;
}

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

class ScriptRefusals : public testing::TestWithParam<Refused> {};

TEST_P(ScriptRefusals, ExitTwoAtOnceNamingTheLineOrTheOption) {
    TemporaryFolder folder;
    const Refused& refused = GetParam();
    const std::filesystem::path script = WriteScript(folder.path, refused.script);
    std::string options = refused.options.empty() ? "--script '{script}'" : refused.options;
    const std::size_t at = options.find("{script}");
    if (at != std::string::npos) {
        options.replace(at, 8, script.string());
    }
    const std::filesystem::path shots = folder.path / "shots";
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = RunProgram(options + " --out '" + shots.string() + "'", folder.path);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
    EXPECT_LT(took, AtOnce);
    EXPECT_TRUE(run.States().empty());
    EXPECT_FALSE(std::filesystem::exists(shots)) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRefusals,
    testing::Values(
        Refused{"DeepValue", "state\nexpect x " + Nested(100000) + "\nshot first\n", "",
                "line 2: the value nests deeper than 100 levels (expect KEY VALUE)"},
        Refused{"DeepUntilValue", "until x " + Nested(101) + " 1\n", "",
                "line 1: the value nests deeper than 100 levels"},
        Refused{"LongHitch", "state\nhitch 10000\n", "",
                "line 2: \"10000\" must be above 0 and at most 60 (hitch S)"},
        Refused{"HugeHitch", "hitch 1e300\n", "", "line 1: \"1e300\" must be above 0 and at most 60"},
        Refused{"TooManyFrames", "frames 1e19\n", "",
                "line 1: \"1e19\" must be at least 0 and at most 1000000 (frames N)"},
        Refused{"HugeFrameRate", "fps 1e300\nwait 1\n", "",
                "line 1: \"1e300\" must be at least 1 and at most 1000 (fps F)"},
        Refused{"TinyFrameRate", "fps 0.001\nwait 1\n", "", "line 1: \"0.001\" must be at least 1"},
        Refused{"LongWait", "wait 1e9\n", "", "line 1: \"1e9\" must be at least 0 and at most 3600 (wait S)"},
        Refused{"LongUntil", "until screen Home 1e300\n", "",
                "line 1: \"1e300\" must be above 0 and at most 3600 (until KEY VALUE [S])"},
        Refused{"LongDrag", "drag 540 1500 180 1500 1e300\n", "",
                "line 1: \"1e300\" must be at least 0 and at most 3600 (drag X1 Y1 X2 Y2 S)"},
        Refused{"FarFinger", "move 1e300 100\n", "",
                "line 1: \"1e300\" must be at least -1080 and at most 2160"},
        Refused{"FarDrag", "drag 540 1500 180 -1e12 1\n", "",
                "line 1: \"-1e12\" must be at least -1920 and at most 3840"},
        Refused{"WideEvent", "event 4294967296\n", "",
                "line 1: \"4294967296\" must be at least 0 and at most 2147483647 (event N)"},
        Refused{"ByteOrderMarkThenBadLine", "\xEF\xBB\xBFstate\nwait forever\n", "",
                "line 2: \"forever\" is not a number"},
        Refused{"AFolder", "", "--script '" + std::filesystem::temp_directory_path().string() + "'",
                ": not a file, cannot read the script"},
        Refused{"HugeView", "state\n", "--script '{script}' --size 28000x28000", "--size takes WxH"},
        Refused{"ViewPastTheLargest", "state\n", "--script '{script}' --size 8193x10",
                "--size takes WxH, each a whole number from 1 to 8192"},
        Refused{"WrappedWidth", "state\n", "--script '{script}' --size 4294967297x10", "--size takes WxH"},
        Refused{"SizeWithMore", "state\n", "--script '{script}' --size 10x10x10", "--size takes WxH"},
        Refused{"NegativeSeed", "state\n", "--script '{script}' --seed -1",
                "--seed takes a whole number from 0 to 18446744073709551615"}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.what; });

TEST(ScriptLimits, TheLargestOfEachRangeIsTaken) {
    TemporaryFolder folder;
    // Checked, then stopped by `quit` before the long ones run.
    const std::filesystem::path script = WriteScript(
        folder.path,
        "\xEF\xBB\xBFuntil screen Home 3600\nshot home\nquit\nwait 3600\nframes 1000000\nfps 1000\nfps 1\n"
        "hitch 60\nevent 2147483647\ndrag -1080 -1920 2160 3840 3600\nexpect x " +
            Nested(100) + "\n");
    const Outcome run =
        RunProgram("--script '" + script.string() + "' --size 8192x16 --seed 18446744073709551615 --out '" +
                       folder.path.string() + "'",
                   folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path / "home.png"));
}

}  // namespace
