// The desktop program's scripted runs, as a developer starts them: `mellop --script FILE`. The
// program is the one CMake built (its path is given at configure time), the scripts are the
// source tree's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/FileLock.h"
#include "platform/PngFile.h"

namespace {

// The tests drive the game only from outside: each starts this binary through the shell and then
// judges its exit code, its printed JSON states, its error text and the files it leaves. Both
// paths are macros that must be defined when this file is compiled.
const std::filesystem::path Program = MELLOP_PROGRAM;
const std::filesystem::path Scripts = MELLOP_TEST_SCRIPTS;

// A folder of the test's own, removed with it.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        // Named after the test and the process, so that tests run side by side never share one.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name ends in a slash and an index, such as "Name/0". Left as it
        // is, the slash would split the folder name into two path levels; here it becomes
        // "Name-0".
        std::replace(test.begin(), test.end(), '/', '-');
        path = std::filesystem::temp_directory_path() /
               ("mellop-script-test-" + test + "-" + std::to_string(getpid()));
        // Process ids are reused, so a folder from a run that was killed could still be here.
        // Emptying it first means that the checks for existing files see only what this test
        // produced.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() {
        // The overload taking an error code does not throw when a file cannot be removed; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// What one run of the program left behind. The status is the exit code, or -1 when the program
// could not be started or did not end by exiting normally, for example on a signal.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    // The JSON objects printed on lines of their own.
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> states;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            // Other output may be mixed in with the states, so only lines that begin with a brace
            // are parsed. Such a line that is not valid JSON makes parse throw, which fails the
            // test.
            if (!line.empty() && line.front() == '{') {
                states.push_back(nlohmann::json::parse(line));
            }
        }
        return states;
    }
};

// A file that cannot be opened gives an empty string and no error, so a search for words in a
// missing log simply finds nothing.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Standard output comes back through the pipe while standard error goes to a file in the folder,
// which keeps the two apart. The folder must already exist, and each run in it overwrites the
// previous stderr.txt. The arguments reach the shell as written, so callers put their own quotes
// around paths.
Outcome RunProgram(const std::string& arguments, const std::filesystem::path& folder) {
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string command = "'" + Program.string() + "' " + arguments + " 2> '" + err.string() + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    // A line longer than the buffer arrives in several pieces without a newline between them;
    // appending each piece restores the line, so States() can parse a long JSON object whole.
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        outcome.out += buffer.data();
    }
    // pclose waits for the program to end, so the error file is complete by the time it is read
    // below.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // pclose returns a wait status, not the exit code, so the code has to be unpacked. The -1 of a
    // failed popen does not count as a normal exit and stays -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadText(err);
    return outcome;
}

std::filesystem::path WriteScript(const std::filesystem::path& folder, const std::string& text) {
    const std::filesystem::path file = folder / "test.mellop";
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the program is started on it. The name is fixed, so a second script in the
    // same folder replaces the first.
    std::ofstream(file) << text;
    return file;
}

TEST(ScriptProgram, StartsAGameDragsTheCatcherAndScores) {
    TemporaryFolder folder;
    const Outcome run = RunProgram("--script '" + (Scripts / "start-and-drag.mellop").string() + "' --out '" +
                                       folder.path.string() + "' --size 540x960 --seed 11 --lang en",
                                   folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    // The count is a fatal check because the indexing below does no bounds checking. The
    // references also point into this vector, so it must outlive them.
    ASSERT_EQ(states.size(), 2u) << run.out;
    const nlohmann::json& dragged = states[0];
    const nlohmann::json& scored = states[1];
    EXPECT_EQ(dragged["game"], "playing");
    EXPECT_EQ(dragged["screen"], "Gameplay");
    EXPECT_TRUE(dragged["saveProblem"].is_null());
    // The drag carried the catcher well to the left of the middle (1080 / 2).
    EXPECT_LT(dragged["catcher"][0].get<double>(), 400.0) << dragged.dump();
    EXPECT_GT(scored["score"].get<int>(), dragged["score"].get<int>()) << scored.dump();
    // The two states lie six seconds apart at 60 frames a second: 360 frames, which the next check
    // matches against 6.0 seconds of game time.
    EXPECT_EQ(scored["frame"].get<int>() - dragged["frame"].get<int>(), 6 * 60);
    EXPECT_NEAR(scored["time"].get<double>() - dragged["time"].get<double>(), 6.0, 1e-4);

    const auto picture = Mellop::Platform::PngFile::Load(folder.path / "dragged.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
}

TEST(ScriptProgram, LeavingTheWindowPausesTheRoundUntilThePlayerTaps) {
    TemporaryFolder folder;
    const Outcome run = RunProgram(
        "--script '" + (Scripts / "focus-pause.mellop").string() + "' --seed 5 --lang en", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 3u) << run.out;
    const nlohmann::json& paused = states[0];
    const nlohmann::json& aSecondLater = states[1];
    const nlohmann::json& resumed = states[2];
    // Nothing moves while paused: not the song, not a catchable in the air.
    ASSERT_FALSE(paused["catchables"].empty()) << paused.dump();
    // Two empty lists would also be equal, which is why the list is first required to hold
    // something.
    EXPECT_EQ(aSecondLater["catchables"], paused["catchables"]);
    EXPECT_EQ(aSecondLater["songTime"], paused["songTime"]);
    // Sixty frames did pass between the two states, so the equal values above come from the pause
    // and not from reading the same frame twice.
    EXPECT_EQ(aSecondLater["frame"].get<int>() - paused["frame"].get<int>(), 60);
    // Resumed, the song goes on from where it stopped.
    EXPECT_GT(resumed["songTime"].get<double>(), paused["songTime"].get<double>() + 0.5);
    EXPECT_EQ(resumed["game"], "playing");
}

TEST(ScriptProgram, ASavedSongThatIsNotTheFirstPlaysByTheRulesOfItsSavedDifficulty) {
    TemporaryFolder folder;
    const std::filesystem::path save = folder.path / "data" / "SaveData" / "mellopData.qorb";
    // The save tool is given a path inside this folder, so the folder is made first. The same
    // "data" folder is later passed as --data, which is how the game finds the prepared save.
    std::filesystem::create_directories(save.parent_path());
    const std::string tool = "'" + std::string(MELLOP_SAVE_TOOL) + "' ";
    ASSERT_EQ(std::system((tool + "new '" + save.string() + "' > /dev/null").c_str()), 0);
    // The single quotes around the bracketed key keep the shell from treating the brackets as a
    // file name pattern.
    ASSERT_EQ(std::system((tool + "edit '" + save.string() +
                           "' selectedSong=ode-to-joy 'songSaveData[ode-to-joy].selected=1' > /dev/null")
                              .c_str()),
              0);
    const Outcome run = RunProgram("--script '" + (Scripts / "saved-song-on-normal.mellop").string() +
                                       "' --data '" + (folder.path / "data").string() + "' --seed 3",
                                   folder.path);
    // The rules themselves are checked inside the script: a failed expect there ends the run with
    // status 1, so a zero status carries the result.
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScriptProgram, APlayersTourOfTheScreens) {
    TemporaryFolder folder;
    const Outcome run = RunProgram("--script '" + (Scripts / "screens-tour.mellop").string() + "' --out '" +
                                       folder.path.string() + "' --size 540x960 --seed 7 --lang en",
                                   folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* shot : {"03-home", "07-paused", "13-settings", "16-clouds-on", "19-quit-question"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path / (std::string(shot) + ".png"))) << shot;
    }
}

TEST(ScriptProgram, KeepsTheSaveAndTheLogInTheDataFolder) {
    TemporaryFolder folder;
    const std::filesystem::path script = WriteScript(folder.path, "until screen Home\nquit\nwait 5\n");
    const std::filesystem::path data = folder.path / "data";
    const Outcome run =
        RunProgram("--script '" + script.string() + "' --data '" + data.string() + "'", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    // The path is spelled out here instead of being asked of SaveManager, so a change to the
    // folder layout or the file name shows up as a failure.
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData" / "mellopData.qorb"));
    EXPECT_NE(ReadText(data / "mellop.log").find("Mellop starting"), std::string::npos);
}

TEST(ScriptProgram, ASecondGameOnTheSameDataFolderSaysSoAndLeavesTheSaveAlone) {
    TemporaryFolder folder;
    // The player is told once, on the home screen, until the first game starts.
    const std::filesystem::path script = WriteScript(
        folder.path, "until screen Home\nstate\npress letsGoButton\nuntil screen Gameplay 2\nstate\nquit\n");
    const std::filesystem::path data = folder.path / "data";
    const std::string arguments = "--script '" + script.string() + "' --data '" + data.string() + "'";
    // A complete first run creates the save and the log, giving the later comparisons real
    // contents to compare with.
    ASSERT_EQ(RunProgram(arguments, folder.path).status, 0);
    const std::filesystem::path save = Mellop::Core::SaveManager::GetFullPath(data.string());
    const std::string before = ReadText(save);
    const std::string logBefore = ReadText(data / "mellop.log");

    // The first game still runs.
    const Mellop::Platform::FileLock first = Mellop::Core::SaveManager::LockSave(data.string());
    ASSERT_TRUE(first.held());
    const Outcome second = RunProgram(arguments, folder.path);
    EXPECT_EQ(second.status, 1);
    // The whole of standard error is compared, so any extra line besides the message fails the
    // test too.
    EXPECT_EQ(second.err, Mellop::Core::SaveFile::LockedMessage(save) + "\n");
    EXPECT_TRUE(second.States().empty());
    EXPECT_EQ(ReadText(save), before);
    EXPECT_EQ(ReadText(data / "mellop.log"), logBefore) << "it did not even start its log";
}

TEST(ScriptProgram, ASaveTheGameCannotReadIsLeftAloneAndTheGameSaysSo) {
    TemporaryFolder folder;
    // The player is told once, on the home screen, until the first game starts.
    const std::filesystem::path script = WriteScript(
        folder.path, "until screen Home\nstate\npress letsGoButton\nuntil screen Gameplay 2\nstate\nquit\n");
    const std::filesystem::path data = folder.path / "data";
    // Where the save should be, something that opens but cannot be read as a file.
    const std::filesystem::path save = Mellop::Core::SaveManager::GetFullPath(data.string());
    // A directory stands at the save's own path. The log check below expects the system's "Is a
    // directory" error for it.
    std::filesystem::create_directories(save);
    // This file is the witness that the folder was left in place: its text is read back after the
    // run.
    std::ofstream(save / "inside") << "kept";
    const Outcome run =
        RunProgram("--script '" + script.string() + "' --data '" + data.string() + "'", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["saveProblem"], Mellop::Core::SaveSystem::unreadableSaveProblem);
    const std::string words(Mellop::Core::SaveSystem::unreadableSaveProblem);
    // Matches a whole entry of the state's texts, not a part of one. The message must be found in
    // the home state and be gone in the gameplay state.
    const auto shows = [&](const nlohmann::json& state) {
        return std::find(state["texts"].begin(), state["texts"].end(), words) != state["texts"].end();
    };
    EXPECT_TRUE(shows(states[0])) << states[0]["texts"].dump();
    EXPECT_FALSE(shows(states[1])) << states[1]["texts"].dump();
    EXPECT_EQ(ReadText(save / "inside"), "kept");
    EXPECT_NE(ReadText(data / "mellop.log").find(save.string() + ": Is a directory"), std::string::npos);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(save.parent_path())) {
        files.push_back(e.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with the fixed list.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"mellopData.qorb", "mellopData.qorb.lock"}))
        << "nothing set aside";
}

struct BadScript {
    const char* text;
    const char* message;  // the line of standard error
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as BadScript. It makes a failing row show its message instead of raw bytes.
void PrintTo(const BadScript& bad, std::ostream* os) {
    *os << bad.message;
}

class ScriptProgramBadScripts : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptProgramBadScripts, ExitTwoNamingTheLineBeforeAnythingRuns) {
    TemporaryFolder folder;
    const BadScript& bad = GetParam();
    // The folder is deliberately not created here, so its absence after the run shows that no
    // picture was taken.
    const std::filesystem::path shots = folder.path / "shots";
    const Outcome run = RunProgram(
        "--script '" + WriteScript(folder.path, bad.text).string() + "' --out '" + shots.string() + "'",
        folder.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.States().empty());
    EXPECT_FALSE(std::filesystem::exists(shots)) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptProgramBadScripts,
    testing::Values(BadScript{"state\nshot first\nlook around\n", "line 3: unknown command \"look\""},
                    BadScript{"# waits\nwait 1\nwait one\nstate\n",
                              "line 3: \"one\" is not a number (wait S)"},
                    BadScript{"state\n\ndrag 1 2 3 4\n", "line 3: wrong number of arguments"}));

TEST(ScriptProgram, AMissingScriptOrABadOptionExitsTwo) {
    TemporaryFolder folder;
    const std::filesystem::path missing = folder.path / "missing.mellop";
    const Outcome run = RunProgram("--script '" + missing.string() + "'", folder.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing.string() + ": cannot read the script"), std::string::npos) << run.err;
    // An option without its value and values that are not of the expected form end with the same
    // status 2 as an unreadable script.
    EXPECT_EQ(RunProgram("--script", folder.path).status, 2);
    EXPECT_EQ(RunProgram("--script '" + missing.string() + "' --seed many", folder.path).status, 2);
    EXPECT_EQ(RunProgram("--script '" + missing.string() + "' --size 0x5", folder.path).status, 2);
}

TEST(ScriptProgram, AFailedCheckExitsOneNamingTheLineAndStopsThere) {
    TemporaryFolder folder;
    const Outcome run = RunProgram(
        "--script '" +
            WriteScript(folder.path, "until screen Home\nexpect screen Gameplay\nstate\n").string() + "'",
        folder.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: screen is \"Home\", not \"Gameplay\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.States().empty());
}

// A save made by the save tool for a run in `folder`, with the given edits.
std::filesystem::path PreparedSave(const std::filesystem::path& folder, const std::string& edits) {
    // This has to match the data folder that RunOnSave passes to the game, or the prepared save
    // would not be the one loaded.
    const std::filesystem::path save = folder / "data" / "SaveData" / "mellopData.qorb";
    std::filesystem::create_directories(save.parent_path());
    const std::string tool = "'" + std::string(MELLOP_SAVE_TOOL) + "' ";
    // EXPECT is used because GoogleTest's ASSERT macros only work in functions returning void, and
    // this one returns the path.
    EXPECT_EQ(std::system((tool + "new '" + save.string() + "' > /dev/null").c_str()), 0);
    // The edits are pasted into the shell command unchanged, so callers quote each edit that
    // contains brackets.
    EXPECT_EQ(std::system((tool + "edit '" + save.string() + "' " + edits + " > /dev/null").c_str()), 0);
    return save;
}

// Expects a save already prepared under the same folder. Pictures land directly in that folder,
// and the fixed seed, size and language keep runs alike.
Outcome RunOnSave(const std::filesystem::path& folder, const char* script) {
    return RunProgram("--script '" + (Scripts / script).string() + "' --data '" + (folder / "data").string() +
                          "' --out '" + folder.string() + "' --size 540x960 --seed 3 --lang en",
                      folder);
}

// The save as the save tool dumps it.
nlohmann::json Dump(const std::filesystem::path& save, const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "dump.json";
    const std::string tool = "'" + std::string(MELLOP_SAVE_TOOL) + "' ";
    EXPECT_EQ(std::system((tool + "dump '" + save.string() + "' > '" + out.string() + "'").c_str()), 0);
    // If the tool wrote nothing, parse throws on the empty text, and the test stops there instead
    // of checking an empty dump.
    return nlohmann::json::parse(ReadText(out));
}

TEST(ScriptProgram, TheSongsPageBuysWithExactlyThePriceAndBackBringsTheLoadedSongBack) {
    TemporaryFolder folder;
    const std::filesystem::path save =
        PreparedSave(folder.path,
                     "coins=1000 selectedSong=ode-to-joy 'songSaveData[ode-to-joy].unlocked=true' "
                     "'songSaveData[twinkle-twinkle].unlocked=false' "
                     "'songSaveData[frere-jacques].unlocked=false'");
    const Outcome run = RunOnSave(folder.path, "songs-page.mellop");
    ASSERT_EQ(run.status, 0) << run.err;
    // Back set the loaded song's menu loop from its start, one frame before this state.
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 1u);
    // One frame lasts 1/60 s, about 0.017 s, so the limit of 0.05 leaves room for about three
    // frames after the restart while ruling out a loop that simply kept playing.
    EXPECT_LT(states[0]["menuMusicSeconds"].get<double>(), 0.05);
    const nlohmann::json dump = Dump(save, folder.path);
    // The save began with 1000 coins, so zero means the purchase took exactly all of them.
    EXPECT_EQ(dump["coins"]["value"], 0);
    // The song is looked up by name, so its position in the list does not matter; if it is absent,
    // the flag stays false and the test fails.
    bool sakuraOwned = false;
    for (const nlohmann::json& song : dump["songSaveData"]["value"]) {
        if (song["name"]["value"] == "sakura") {
            sakuraOwned = song["unlocked"]["value"].get<bool>();
        }
    }
    EXPECT_TRUE(sakuraOwned);
    for (const char* shot :
         {"21-closed-difficulty", "23-sakura-bought", "24-too-few-coins", "25-back-home"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path / (std::string(shot) + ".png"))) << shot;
    }
}

TEST(ScriptProgram, TheThemesPageBuysAndChoosesATheme) {
    TemporaryFolder folder;
    const std::filesystem::path save =
        PreparedSave(folder.path, "coins=1000 selectedTheme=1 unlockedThemeList=Catchable20");
    const Outcome run = RunOnSave(folder.path, "themes-page.mellop");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = Dump(save, folder.path);
    // Arrays compare in order, so the new theme must come after the one already owned, with no
    // duplicates.
    EXPECT_EQ(dump["unlockedThemeList"]["value"], nlohmann::json::parse(R"(["Catchable20", "Frog"])"));
}

TEST(ScriptProgram, TheEasterEventPaysItsGiftOnce) {
    TemporaryFolder folder;
    PreparedSave(folder.path, "coins=0 selectedTheme=1");
    const Outcome run = RunOnSave(folder.path, "easter-gift.mellop");
    // The single payment is checked by the script's own steps, whose failure would show in this
    // status.
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScriptProgram, TheSettingsPageKeepsVibrationAndTheDraggedSensitivityAcrossARestart) {
    TemporaryFolder folder;
    const std::filesystem::path save = PreparedSave(folder.path, "touchMultiplier=4");
    const Outcome run = RunOnSave(folder.path, "settings-page.mellop");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 2u);
    // The slider's position and the sensitivity in force are separate values. The save starts at
    // 4; the slider is dragged beyond 4.5 while the sensitivity still reads 4.0, and only the
    // second state shows the dragged value there.
    const double dragged = states[0]["pages"]["settings"]["slider"].get<double>();
    EXPECT_GT(dragged, 4.5);
    EXPECT_EQ(states[0]["pages"]["settings"]["sensitivity"], 4.0) << "not before the page closes";
    EXPECT_EQ(states[1]["pages"]["settings"]["sensitivity"].get<double>(), dragged);
    const nlohmann::json dump = Dump(save, folder.path);
    EXPECT_TRUE(dump["vibrationEnabled"]["value"].get<bool>());
    // The comparison is made in single precision, where EXPECT_FLOAT_EQ tolerates the last few
    // bits, because the slider was read as a double.
    EXPECT_FLOAT_EQ(dump["touchMultiplier"]["value"].get<float>(), static_cast<float>(dragged));

    // A new process on the same data folder has nothing in memory from the first run, so the
    // sensitivity it reports has to come from the save.
    const std::filesystem::path script = WriteScript(folder.path, "until screen Home 10\nstate\n");
    const Outcome again = RunProgram(
        "--script '" + script.string() + "' --data '" + (folder.path / "data").string() + "'", folder.path);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.States().size(), 1u);
    EXPECT_FLOAT_EQ(again.States()[0]["pages"]["settings"]["sensitivity"].get<float>(),
                    static_cast<float>(dragged));
}

}  // namespace
