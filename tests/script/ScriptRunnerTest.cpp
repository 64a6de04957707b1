// Scripts run against the real game in this process: the timing of frames at several frame rates
// and with long frames, the finger, presses through the UI's hit test, the keys and the focus as
// the window has them, and the state as a game begins and ends.
#include "script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "script/RunnerRun.h"
#include "script/ScriptParser.h"

namespace {

using Mellop::Core::ScriptOptions;
using Mellop::Core::ScriptParser;
using Mellop::Core::ScriptRunner;
using Mellop::Tests::ScriptRun;
using nlohmann::json;

// Each call builds its own options with the same seed and language, so every script here starts
// from the same settings and the English captions compared below, such as "Play" and "Game Over",
// hold.
ScriptRun RunScript(const std::string& text) {
    ScriptOptions options;
    options.seed = 5;
    options.language = "en";
    return Mellop::Tests::RunScript(text, options);
}

class ScriptTiming : public testing::TestWithParam<int> {};

// The script reports its state six times, and each check compares one report with the one before
// it. State 0 is only the baseline, taken once the frame rate under test is set; states 1 to 5
// each close one step.
TEST_P(ScriptTiming, WaitsDragsAndHitchesRunWholeFramesOfTheirTime) {
    const int fps = GetParam();
    const ScriptRun run = RunScript("until screen Home\nfps " + std::to_string(fps) +
                                    "\nstate\n"
                                    "wait 1\nstate\n"
                                    "hitch 0.25\nwait 1\nstate\n"
                                    "frames 3\nstate\n"
                                    "drag 540 1500 100 1400 0.5\nstate\n"
                                    "hitch 0.3\ndrag 100 1400 900 1500 0.5\nstate\n");
    // A script that stops early reports fewer states, so both of these end the test before the
    // lambdas below index past the vector.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    // Frames run between report i and the one before it. The index is unsigned, so i must be at
    // least 1.
    auto frames = [&](std::size_t i) {
        return run.states[i]["frame"].get<int>() - run.states[i - 1]["frame"].get<int>();
    };
    auto seconds = [&](std::size_t i) {
        return run.states[i]["time"].get<double>() - run.states[i - 1]["time"].get<double>();
    };
    EXPECT_EQ(frames(1), fps);
    EXPECT_NEAR(seconds(1), 1.0, 1e-4);
    // The long frame counts a quarter of the second, whole frames the rest.
    EXPECT_EQ(frames(2), 1 + fps * 3 / 4);
    // At 20 fps that is 1 + 15 = 16 frames, and 0.25 s + 15 / 20 s = 1 s: the hitch is part of the
    // wait, not added to it.
    EXPECT_NEAR(seconds(2), 1.0, 1e-4);
    EXPECT_EQ(frames(3), 3);
    // A drag: one frame where the finger goes down, then its time; the finger ends on its point.
    EXPECT_EQ(frames(4), 1 + fps / 2);
    EXPECT_EQ(run.states[4]["finger"], json::parse("[100, 1400]"));
    EXPECT_EQ(frames(5), 1 + fps / 2);
    // Unlike in the wait, the long frame comes on top of the drag: it is the frame where the
    // finger goes down, and the 0.5 s of movement follow it. At 60 fps that makes 1 + 30 = 31
    // frames and 0.8 s.
    EXPECT_NEAR(seconds(5), 0.3 + 0.5, 1e-4);
    EXPECT_EQ(run.states[5]["finger"], json::parse("[900, 1500]"));
}

// Each rate divides by four, so fps * 3 / 4 and fps / 2 above are exact in whole numbers.
INSTANTIATE_TEST_SUITE_P(FrameRates, ScriptTiming, testing::Values(20, 60, 144));

TEST(ScriptRunner, PressTapsTheVisibleElementOfThatNameThroughTheHitTest) {
    // Escape pauses the round first, so the pause button is still found by name but something else
    // lies over its centre. The press then fails the script with status 1 instead of reaching
    // through.
    ScriptRun run = RunScript(
        "until screen Home\nkey Return\nuntil screen Gameplay 1\nkey Escape\nframes 1\npress pauseButton\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 6: \"pauseBG\" is on top at the centre of \"pauseButton\""),
              std::string::npos)
        << run.err;

    // The name is the whole rest of the line, spaces included.
    run = RunScript("until screen Home\npress Start Button\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: no visible element \"Start Button\""), std::string::npos) << run.err;

    // The same press works on the home screen and fails once the game is on. The states reported
    // before the failing line are kept.
    run = RunScript(
        "until screen Home\nstate\npress letsGoButton\nuntil screen Gameplay 1\nstate\npress letsGoButton\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.states.size(), 2u);
    // Arrays compare in order, so this fixes the sequence of the names as well as the set.
    EXPECT_EQ(
        run.states[0]["buttons"],
        json::parse(R"(["letsGoButton", "songsButton", "themesButton", "settingsButton", "rankButton"])"));
    // The home screen names the loaded song and its difficulty.
    EXPECT_EQ(run.states[0]["texts"],
              json::parse(R"json(["Mellop", "Play", "#???", "Frère Jacques", "(Casual)", "0"])json"));
    EXPECT_EQ(run.states[1]["screen"], "Gameplay");
    EXPECT_EQ(run.states[1]["buttons"], json::parse(R"(["pauseButton"])"));
    EXPECT_NE(run.err.find("line 6: no visible element \"letsGoButton\""), std::string::npos) << run.err;
}

TEST(ScriptRunner, KeysAndFocusActAsTheWindowsDo) {
    Mellop::Platform::LogCapture log;
    ScriptRun run = RunScript(
        "until screen Home\nfocus lost\nfocus lost\nfocus gained\nkey F11\nstate\n"
        "key Return\nuntil game playing 1\nkey Escape\nstate\nkey Return\nframes 1\nstate\n"
        "key Escape\nwait 0.3\npress pauseHomeButton\nuntil screen Home 1\nkey Escape\nframes 1\nstate\n"
        "key Return\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u) << "Return in the quit question quits: the script stops there";
    EXPECT_EQ(run.states[0]["game"], "idle");
    // Escape pauses the round, Return resumes it.
    EXPECT_EQ(run.states[1]["paused"], true);
    EXPECT_EQ(run.states[1]["pauseOverlay"], true);
    EXPECT_EQ(run.states[2]["paused"], false);
    // Home from the pause overlay; Escape at home asks before it quits.
    EXPECT_EQ(run.states[3]["quitAsked"], true);
    // The script loses the focus twice in a row but one message is expected: a repeated loss is
    // not reported again.
    EXPECT_EQ(log.Count("Window focus lost"), 1);
    EXPECT_EQ(log.Count("Window focus gained"), 1);

    // A quit ends the script with status 0, and the state line after it does not run.
    run = RunScript("until screen Home\nquit\nstate\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.states.empty());
}

TEST(ScriptRunner, ALinkPressedInAScriptIsNamedAndOpensNothingOnTheDesktop) {
    Mellop::Platform::LogCapture log;
    const ScriptRun run = RunScript(
        "until screen Home\npress settingsButton\nuntil screen Settings 3\npress soundtrackButton\n"
        "press profileButton0\nframes 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // One message for each of the two buttons pressed.
    EXPECT_EQ(log.Count("The browser would open https://"), 2);
}

TEST(ScriptRunner, UntilGivesUpAfterItsGameTime) {
    // The limit is in seconds of game time. The error gives the value seen and the value wanted,
    // with lines counted from 1.
    const ScriptRun run = RunScript("until screen Home\nuntil screen Gameplay 0.5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: still after 0.5 s: screen is \"Home\", not \"Gameplay\""),
              std::string::npos)
        << run.err;
}

TEST(ScriptRunner, TheStateFollowsAGameFromItsStartToItsEndAndTheNext) {
    // The six reports are home, the first game, its end, the next game, the finger after the bot
    // is switched off, and the finger after "up". The idle bot lets the first game run out by
    // itself.
    const ScriptRun run = RunScript(
        "until screen Home\nstate\n"
        "bot idle\nkey Space\nuntil game playing 1\nuntil screen Gameplay 1\nstate\n"
        "until game ended 120\nuntil screen GameEnd 1\nstate\n"
        "press letsGoButtonEndScreen\nuntil game playing 1\nstate\n"
        "until screen Gameplay 1\nbot perfect\nframes 2\nbot off\nstate\n"
        "up\nframes 1\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    const json& home = run.states[0];
    EXPECT_EQ(home["game"], "idle");
    EXPECT_EQ(home["result"], "none");
    EXPECT_EQ(home["round"], 0);
    EXPECT_EQ(home["score"], 0);
    EXPECT_EQ(home["difficulty"], "Easy");
    EXPECT_TRUE(home["song"].is_string());
    EXPECT_TRUE(home["theme"].is_string());
    EXPECT_EQ(home["paused"], false);
    EXPECT_TRUE(home["finger"].is_null());

    const json& playing = run.states[1];
    EXPECT_EQ(playing["game"], "playing");
    EXPECT_EQ(playing["screen"], "Gameplay");
    EXPECT_EQ(playing["round"], 1);

    // Nobody catches anything: the bar runs empty.
    const json& over = run.states[2];
    EXPECT_EQ(over["game"], "ended");
    EXPECT_EQ(over["result"], "gameOver");
    EXPECT_EQ(over["screen"], "GameEnd");
    EXPECT_EQ(over["energy"], 0.0);
    EXPECT_EQ(over["texts"][0], "Game Over");
    EXPECT_EQ(over["round"], 1);

    // The bot's finger stays down where it left it until the script lifts it.
    EXPECT_TRUE(run.states[4]["finger"].is_array());
    EXPECT_TRUE(run.states[5]["finger"].is_null());

    // Nothing of the lost game carries over: the result goes from "gameOver" back to "none", and
    // the round is 1 again, so it does not count games played.
    const json& again = run.states[3];
    EXPECT_EQ(again["game"], "playing");
    EXPECT_EQ(again["result"], "none");
    EXPECT_EQ(again["score"], 0);
    EXPECT_EQ(again["round"], 1);
}

}  // namespace
