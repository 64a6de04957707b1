// Practice as a player meets it through the script driver: the end screen's offer after a game
// over practises the round that ended it, the idle bot's run loops with every drop free and no
// game over, the speed chosen is kept for the next run, and leaving goes back to where the run
// came from: the end screen from its offer (the practice HUD's button), the songs page from its
// row (home on the pause overlay).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

Tests::ScriptRun RunPractice(const std::string& text, const std::filesystem::path& data = {}) {
    ScriptOptions options;
    options.seed = 4;
    options.language = "en";
    options.data = data;
    return Tests::RunScript(text, options);
}

// Every file a run left in its data folder but its log and its lock, by path, with its bytes.
std::map<std::string, std::string> DataFiles(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with("mellop.log") || name.ends_with(".lock")) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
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

// Two runs from the same data folder, one with a practice from the songs page (the perfect bot
// catching for two loops) and one without: they leave the same files, byte for byte (the save,
// the replays, the game services' file), so the practice kept nothing; nor did it show the ghost
// of the game before.
TEST(PracticeScript, APracticeLeavesTheDataFolderAsARunWithoutOne) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("mellop-practice-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::filesystem::path played = root / "played";
    const std::filesystem::path practised = root / "practised";
    const Tests::ScriptRun game = RunPractice(
        "until screen Home 10\n"
        "press letsGoButton\n"
        "until game playing 3\n"
        "drag 540 1500 600 1500 0.2\n"
        "bot miss:0.5\n"
        "until game ended 200\n"
        "bot off\n"
        "until screen GameEnd 10\n"
        "wait 4\n"
        "quit\n",
        played);
    ASSERT_EQ(game.status, 0) << game.err;
    std::filesystem::copy(played, practised, std::filesystem::copy_options::recursive);

    const Tests::ScriptRun practice = RunPractice(
        "until screen Home 10\n"
        "press songsButton\n"
        "until screen Songs 3\n"
        "wait 0.5\n"
        "press songsPracticeButton\n"
        "until screen Gameplay 3\n"
        "drag 540 1500 600 1500 0.2\n"
        "bot perfect\n"
        "frames 10\n"
        // The first game's best run is kept, but a practice shows no ghost of it.
        "expect ghost.shown false\n"
        "until practice.loop 3 300\n"
        "expect practice.best.drops 0\n"
        "bot off\n"
        "up\n"
        "frames 1\n"
        "press practiceLeaveButton\n"
        "until screen Songs 3\n"
        "wait 0.5\n"
        "press songsBackButton\n"
        "until screen Home 3\n"
        "quit\n",
        practised);
    ASSERT_EQ(practice.status, 0) << practice.err;
    const Tests::ScriptRun without = RunPractice(
        "until screen Home 10\n"
        "press songsButton\n"
        "until screen Songs 3\n"
        "wait 0.5\n"
        "press songsBackButton\n"
        "until screen Home 3\n"
        "quit\n",
        played);
    ASSERT_EQ(without.status, 0) << without.err;
    const std::map<std::string, std::string> a = DataFiles(practised);
    const std::map<std::string, std::string> b = DataFiles(played);
    EXPECT_TRUE(a.contains("SaveData/mellopData.qorb"));
    EXPECT_EQ(a, b);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
}  // namespace Mellop::Core
