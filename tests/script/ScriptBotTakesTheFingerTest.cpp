// `bot perfect` given where the player's finger could not steer yet (while a screen slides away,
// with no finger moved before it) takes the finger as soon as a player's would steer, and plays:
// at several frame rates, and through a long frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "script/ProgramRun.h"

namespace {

using namespace Mellop::Tests;

struct Slide {
    const char* what;
    // From a game in play to a screen sliding home, where the bot is given.
    const char* toTheSlide;
};

void PrintTo(const Slide& slide, std::ostream* os) {
    *os << slide.what;
}

const Slide FromThePauseOverlay{"FromThePauseOverlay",
                                "key Escape\nuntil pauseOverlay true 1\nwait 0.4\npress pauseHomeButton\n"};
const Slide FromTheEndScreen{"FromTheEndScreen", "until screen GameEnd 30\npress gameEndHomeButton\n"};

class ScriptBotTakesTheFinger : public testing::TestWithParam<std::tuple<Slide, int>> {};

TEST_P(ScriptBotTakesTheFinger, GivenDuringASlideItSteersAndCatchesTheNextGame) {
    TemporaryFolder folder;
    const auto& [slide, framesPerSecond] = GetParam();
    const std::string script = "fps " + std::to_string(framesPerSecond) +
                               "\nuntil screen Home 10\nkey Space\nuntil game playing 3\n" +
                               slide.toTheSlide +
                               "expect inTransition true\n"
                               "bot perfect\n"
                               "until screen Home 3\n"
                               "key Space\n"
                               "until game playing 3\n"
                               "hitch 0.25\n"
                               "wait 12\n"
                               // A catcher left standing would have lost the game by now.
                               "expect game playing\n"
                               "expect hud.perfect.badge true\n"
                               "state\n";
    const Outcome run = RunProgram(
        "--script '" + WriteScript(folder.path, script).string() + "' --seed 3 --lang en", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 1u) << run.out;
    const nlohmann::json& state = states[0];
    EXPECT_GT(state["score"].get<int>(), 10) << state.dump();
    EXPECT_FALSE(state["finger"].is_null()) << "the bot's finger is down";
}

INSTANTIATE_TEST_SUITE_P(Slides, ScriptBotTakesTheFinger,
                         testing::Combine(testing::Values(FromThePauseOverlay, FromTheEndScreen),
                                          testing::Values(20, 60, 144)),
                         [](const testing::TestParamInfo<std::tuple<Slide, int>>& info) {
                             return std::string(std::get<0>(info.param).what) + "At" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
