// Practice as a player meets it through the script driver: the end screen's offer after a game
// over practises the round that ended it, the idle bot's run loops with every drop free and no
// game over, the speed chosen is kept for the next run, and leaving goes back to where the run
// came from: the end screen from its offer (the practice HUD's button), the songs page from its
// row (home on the pause overlay).
#include <gtest/gtest.h>

#include <string>

#include "script/RunnerRun.h"

namespace Mellop::Core {
namespace {

// A game of the idle bot, over at its first drops, and its end screen settled.
constexpr const char* GameOver =
    "until screen Home 10\n"
    "press letsGoButton\n"
    "until game playing 3\n"
    "bot idle\n"
    "until game ended 120\n"
    "bot off\n"
    "until screen GameEnd 10\n"
    "wait 1.5\n";

Tests::ScriptRun RunPractice(const std::string& text) {
    ScriptOptions options;
    options.seed = 4;
    options.language = "en";
    return Tests::RunScript(text, options);
}

TEST(PracticeScript, TheEndScreensRoundLoopsForNothingAndLeavingComesBack) {
    const Tests::ScriptRun run = RunPractice(std::string(GameOver) +
                                             "expect result gameOver\n"
                                             "expect buttons practiceRoundButton\n"
                                             "expect texts \"Practise round 1\"\n"
                                             "press practiceRoundButton\n"
                                             "until practice.loop 1 3\n"
                                             "expect practice.from GameEnd\n"
                                             "expect practice.round 1\n"
                                             "expect practice.speed 1\n"
                                             "until screen Gameplay 3\n"
                                             "press practiceSpeedButton\n"
                                             "frames 2\n"
                                             "press practiceSpeedButton\n"
                                             "frames 2\n"
                                             "expect practice.speed 0.75\n"
                                             "expect practice.clockRate 0.75\n"
                                             "state\n"
                                             "bot idle\n"
                                             "until practice.loop 3 300\n"
                                             "expect game playing\n"
                                             "state\n"
                                             "bot off\n"
                                             "up\n"
                                             "frames 1\n"
                                             "press practiceLeaveButton\n"
                                             "until screen GameEnd 3\n"
                                             "expect practice null\n"
                                             "expect buttons practiceRoundButton\n"
                                             "expect texts \"Practise round 1\"\n"
                                             // The songs page's row, for the round reached; home on the
                                             // pause overlay leads back to it, and the speed was kept.
                                             "press gameEndSongsButton\n"
                                             "until screen Songs 3\n"
                                             "wait 0.5\n"
                                             "expect texts \"Practise round 1\"\n"
                                             "press songsPracticeButton\n"
                                             "until screen Gameplay 3\n"
                                             "expect practice.from Songs\n"
                                             "expect practice.speed 0.75\n"
                                             "press pauseButton\n"
                                             "wait 0.5\n"
                                             "press pauseHomeButton\n"
                                             "until screen Songs 3\n"
                                             "expect practice null\n"
                                             "expect game ended\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    const nlohmann::json& first = run.states[0];
    const nlohmann::json& looped = run.states[1];
    // The idle bot's loops: a whole loop with its drops counted, none of which cost energy.
    EXPECT_GT(looped["practice"]["best"]["drops"].get<int>(), 0);
    EXPECT_GE(looped["energy"].get<double>(), first["energy"].get<double>());
    EXPECT_EQ(looped["coins"], first["coins"]);
    EXPECT_EQ(looped["result"], "none");
}

}  // namespace
}  // namespace Mellop::Core
