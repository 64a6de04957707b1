// The desktop program's scripted runs, as a developer starts them: `mellop --script FILE`. The
// program is the one CMake built (its path is given at configure time), the scripts are the
// source tree's.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/FileLock.h"
#include "platform/PngFile.h"
#include "platform/RunFolder.h"
#include "script/ProgramRun.h"

namespace {

using namespace Mellop::Tests;

// The script prints one state after the drag and one later in the round. The fixed seed makes the
// two comparable from run to run. Positions in a state are in reference pixels, 1080 across,
// whatever --size says, while the saved picture has the size asked for.
TEST(ScriptProgram, StartsAGameDragsTheCatcherAndScores) {
    TemporaryFolder folder;
    const Outcome run = RunProgram("--script '" + (Scripts / "start-and-drag.mellop").string() + "' --out '" +
                                       folder.path.string() + "' --size 540x960 --seed 11 --lang en",
                                   folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    // ASSERT, because the references below would point past the end of a shorter vector.
    ASSERT_EQ(states.size(), 2u) << run.out;
    const nlohmann::json& dragged = states[0];
    const nlohmann::json& scored = states[1];
    EXPECT_EQ(dragged["game"], "playing");
    EXPECT_EQ(dragged["screen"], "Gameplay");
    EXPECT_TRUE(dragged["saveProblem"].is_null());
    // The drag carried the catcher well to the left of the middle (1080 / 2).
    EXPECT_LT(dragged["catcher"][0].get<double>(), 400.0) << dragged.dump();
    EXPECT_GT(scored["score"].get<int>(), dragged["score"].get<int>()) << scored.dump();
    // Six seconds at 60 frames a second are exactly 360 frames, so the frame count is compared
    // exactly. The time is a sum of fractions and gets a small tolerance.
    EXPECT_EQ(scored["frame"].get<int>() - dragged["frame"].get<int>(), 6 * 60);
    EXPECT_NEAR(scored["time"].get<double>() - dragged["time"].get<double>(), 6.0, 1e-4);

    const auto picture = Mellop::Platform::PngFile::Load(folder.path / "dragged.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
}

// Compares three states: just paused, a second later and still paused, and after the tap. The
// second is checked against the first for standing still, the third for moving on.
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
    // Whole arrays are compared, so each position must match exactly. The check above that
    // something is in the air keeps this from passing on two empty arrays.
    EXPECT_EQ(aSecondLater["catchables"], paused["catchables"]);
    EXPECT_EQ(aSecondLater["songTime"], paused["songTime"]);
    // The program's own frame count goes on while the round stands still. Without this, a run that
    // had simply stopped would look like a pause.
    EXPECT_EQ(aSecondLater["frame"].get<int>() - paused["frame"].get<int>(), 60);
    // Resumed, the song goes on from where it stopped.
    EXPECT_GT(resumed["songTime"].get<double>(), paused["songTime"].get<double>() + 0.5);
    EXPECT_EQ(resumed["game"], "playing");
}

// The save is prepared before the game starts and the script does the rest. A failed expect in a
// script ends the run with status 1, so the status carries the verdict.
TEST(ScriptProgram, ASavedSongThatIsNotTheFirstPlaysByTheRulesOfItsSavedDifficulty) {
    TemporaryFolder folder;
    const std::filesystem::path save = folder.path / "data" / "SaveData" / "mellopData.qorb";
    // The edits are one string of PATH=VALUE items parted by spaces. The item with square brackets
    // is in single quotes, which keep a shell from reading the brackets as a pattern.
    ASSERT_TRUE(MakeSave(save, "selectedSong=ode-to-joy 'songSaveData[ode-to-joy].selected=1'"));
    const Outcome run = RunProgram("--script '" + (Scripts / "saved-song-on-normal.mellop").string() +
                                       "' --data '" + (folder.path / "data").string() + "' --seed 3",
                                   folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Status 0 means that no check in the script failed. The pictures looked for are a sample from the
// tour's start to its end, so a run that stopped early with status 0 would still be noticed.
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

// Runs the same script in both languages, so it must find its way without depending on the words
// on the screen.
TEST(ScriptProgram, EveryScreenAndOverlayWithTheKeysAlone) {
    for (const char* language : {"en", "de"}) {
        // A fresh folder for each language: a picture left by the English run must not satisfy the
        // check on the German one.
        TemporaryFolder folder;
        const Outcome run =
            RunProgram("--script '" + (Scripts / "keys-tour.mellop").string() + "' --out '" +
                           folder.path.string() + "' --size 540x960 --seed 2 --lang " + language,
                       folder.path);
        // EXPECT lets the loop go on, so one failure does not hide how the other language does.
        EXPECT_EQ(run.status, 0) << language << ": " << run.err;
        for (const char* shot : {"k01-home", "k04-settings", "k07-leaderboard", "k08-paused", "k09-quit"}) {
            EXPECT_TRUE(std::filesystem::exists(folder.path / (std::string(shot) + ".png"))) << shot;
        }
    }
}

// The same check as for the keys, with the controller's script. Its pictures start with p instead
// of k.
TEST(ScriptProgram, EveryScreenAndOverlayWithTheControllerAlone) {
    for (const char* language : {"en", "de"}) {
        TemporaryFolder folder;
        const Outcome run =
            RunProgram("--script '" + (Scripts / "pad-tour.mellop").string() + "' --out '" +
                           folder.path.string() + "' --size 540x960 --seed 2 --lang " + language,
                       folder.path);
        EXPECT_EQ(run.status, 0) << language << ": " << run.err;
        for (const char* shot : {"p01-home", "p04-settings", "p07-leaderboard", "p08-paused", "p09-quit"}) {
            EXPECT_TRUE(std::filesystem::exists(folder.path / (std::string(shot) + ".png"))) << shot;
        }
    }
}

TEST(ScriptProgram, ARoundSteeredByHeldKeysAloneScores) {
    TemporaryFolder folder;
    const Outcome run =
        RunProgram("--script '" + (Scripts / "keys-held-round.mellop").string() + "' --seed 1", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 1u) << run.out;
    // The score is the proof that steering worked: held keys have to bring the catcher under
    // something during the round.
    EXPECT_GT(states[0]["score"].get<int>(), 0) << states[0].dump();
    EXPECT_EQ(states[0]["input"], "keys");
    EXPECT_EQ(states[0]["game"], "playing");
}

// A key held for the same time runs the catcher the same way at any frame rate and across a long
// frame: the run is measured by the share of each frame the key was down, not in whole frames.
TEST(ScriptProgram, AHeldKeyRunsTheCatcherAsFarAtEveryFrameRate) {
    // How far the catcher ran in each game, in reference pixels. The first entry, from the game at
    // 20 fps, is the measure for the others.
    std::vector<double> runs;
    // Each pace is a std::string, not a literal, so that it can be joined to the script text with
    // +.
    for (const std::string pace : {"fps 20\n", "fps 60\n", "fps 144\n", "fps 60\nhitch 0.1\n"}) {
        TemporaryFolder folder;
        // The pace is set only once the game is playing, so the way into the round is the same in
        // all four games. The wait after the release lets the catcher come to rest before the
        // second state is taken.
        const std::string script = "until screen Home 10\nkey Return\nuntil game playing 3\n" + pace +
                                   "state\nhold Left\nwait 0.2\nrelease Left\nwait 1\nstate\n";
        const std::filesystem::path file = folder.path / "held.mellop";
        std::ofstream(file) << script;
        const Outcome run = RunProgram("--script '" + file.string() + "' --seed 1", folder.path);
        ASSERT_EQ(run.status, 0) << pace << run.err;
        const std::vector<nlohmann::json> states = run.States();
        ASSERT_EQ(states.size(), 2u) << run.out;
        // Start minus end, since x shrinks to the left: a run to the left gives a positive
        // distance.
        runs.push_back(states[0]["catcher"][0].get<double>() - states[1]["catcher"][0].get<double>());
    }
    // 7 units a second for 0.2 s; a wait runs whole frames, so a run may be up to one 144 fps frame
    // longer.
    ASSERT_GT(runs[0], 100.0) << "the catcher ran left";
    // At 20 and 60 fps, 0.2 s is exactly 4 and 12 frames. At 144 fps it is 28.8, so the wait runs
    // 29 frames, or 0.2014 s, which is 0.7 percent longer and well inside the 2 percent allowed.
    for (const double run : runs) {
        EXPECT_NEAR(run, runs[0], 0.02 * runs[0]) << "runs at 20, 60, 144 fps and with a hitch";
    }
}

// Follows the focus through the states the script prints and rebuilds from it the order in which
// the songs were visited.
TEST(ScriptProgram, DownAloneReachesTheLastSongOffThePage) {
    TemporaryFolder folder;
    const Outcome run = RunProgram(
        "--script '" + (Scripts / "keys-songs-list.mellop").string() + "' --size 540x960", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    // The songs in the order the list shows them, down to the last, which starts below the page.
    std::vector<std::string> songs;
    for (const nlohmann::json& state : run.States()) {
        // The focus is null when nothing has it, and get<std::string> would throw on that. An
        // empty name fails the prefix test below and is passed over.
        const std::string focus = state["focus"].is_string() ? state["focus"].get<std::string>() : "";
        // States in a row with the same focus count as one visit. Only the last entry is compared,
        // so a return to an earlier song is added again and shows up as a duplicate below.
        if (focus.starts_with("songButton-") && (songs.empty() || songs.back() != focus)) {
            songs.push_back(focus);
        }
    }
    ASSERT_FALSE(songs.empty()) << run.out;
    EXPECT_EQ(songs.back(), "songButton-mountain-king") << run.out;
    // A set drops duplicates, so the sizes differ as soon as a song was visited twice: the visits
    // a, b, a give 2 against 3.
    EXPECT_EQ(std::set<std::string>(songs.begin(), songs.end()).size(), songs.size())
        << "the focus went back over a song before reaching the last";
}

TEST(ScriptProgram, TheHudThroughAWholeGame) {
    TemporaryFolder folder;
    const Outcome run = RunProgram("--script '" + (Scripts / "hud-tour.mellop").string() + "' --out '" +
                                       folder.path.string() + "' --size 540x960 --seed 1 --lang en",
                                   folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    // The pictures come from different moments of the game, up to the finished song and the danger
    // display, so each part of the script must have been reached.
    for (const char* shot : {"03-streak-gold", "05-badge-lost", "09-song-complete", "10-danger"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path / (std::string(shot) + ".png"))) << shot;
    }
}

// Seven states in the script's order: 0 to 3 with the keys, 4 and 5 with the stick, 6 after the
// controller is gone. The checks depend on that order, so a state added to the script shifts the
// indices here.
TEST(ScriptProgram, TheKeysRunTheCatcherTheStickPlacesItAndPullingThePadOutPauses) {
    TemporaryFolder folder;
    const Outcome run = RunProgram(
        "--script '" + (Scripts / "keys-and-pad-round.mellop").string() + "' --seed 3", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 7u) << run.out;
    // The catcher's x in state i, in reference pixels from the left edge.
    const auto x = [&](std::size_t i) { return states[i]["catcher"][0].get<double>(); };
    // The keys' bot catches through Left, Right and Shift.
    EXPECT_GT(states[0]["score"].get<int>(), 0) << states[0].dump();
    EXPECT_EQ(states[0]["input"], "keys");
    // Left held half a second runs it to its left limit; Right with Shift to its right one, and
    // it stays where the keys let go.
    EXPECT_LT(x(1), 200.0) << states[1].dump();
    // Reaching both ends also gives the two limits that the stick's positions are measured against
    // below.
    EXPECT_GT(x(2), 800.0);
    // The key is up by now, so the catcher must not drift at all between these two states.
    EXPECT_DOUBLE_EQ(x(3), x(2));
    // The stick at its left end puts the catcher at the left limit; at rest, halfway between the
    // limits.
    EXPECT_EQ(states[4]["controller"], "Virtual controller");
    // The keys' limit and the stick's end should be the same place. Four reference pixels of the
    // 1080 are allowed between them.
    EXPECT_NEAR(x(4), x(1), 4.0);
    // The middle comes from the limits measured with the keys, not from a fixed number: limits at
    // 150 and 930, for example, would put the resting stick at 540.
    EXPECT_NEAR(x(5), (x(1) + x(2)) / 2.0, 4.0);
    // This includes the last state, where the round is paused: the pause is a flag of its own, and
    // "game" goes on saying "playing".
    for (const nlohmann::json& state : states) {
        EXPECT_EQ(state["game"], "playing") << state.dump();
    }
    // Pulled out mid-round: the round pauses.
    EXPECT_TRUE(states[6]["controller"].is_null());
    EXPECT_EQ(states[6]["paused"], true);
    EXPECT_EQ(states[6]["pauseOverlay"], true);
}

// Runs the same script twice on one data folder, first to see the files appear and then to see the
// log handed on.
TEST(ScriptProgram, KeepsTheSaveAndTheLogInTheDataFolder) {
    TemporaryFolder folder;
    // The quit ends the run before the wait is reached, so the five seconds are never spent.
    const std::filesystem::path script = WriteScript(folder.path, "until screen Home\nquit\nwait 5\n");
    const std::filesystem::path data = folder.path / "data";
    const Outcome run =
        RunProgram("--script '" + script.string() + "' --data '" + data.string() + "'", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData" / "mellopData.qorb"));
    // The text is kept in memory because the next start replaces the contents of mellop.log.
    const std::string firstLog = ReadText(data / "mellop.log");
    EXPECT_NE(firstLog.find("Mellop starting"), std::string::npos);
    // The next start keeps this run's log beside its own.
    ASSERT_EQ(
        RunProgram("--script '" + script.string() + "' --data '" + data.string() + "'", folder.path).status,
        0);
    // The older log must be the first run's, byte for byte, under its new name.
    EXPECT_EQ(ReadText(data / "mellop.log.1"), firstLog);
    // Position 0 means the new log begins with its own starting line. Had the second run added to
    // the old file, that file would have been moved away unequal to the first log or left with
    // older lines in front.
    EXPECT_EQ(ReadText(data / "mellop.log").find("[info] Mellop starting"), 0u) << "a log of its own";
}

// A server on this machine that takes connections and never answers: a socket that listens and
// never accepts (the system completes the connection, the request waits for ever).
class StalledServer {
public:
    // The port is left at 0 in the zeroed address, so the system picks a free one and test runs
    // beside each other do not collide. Only after bind does getsockname know which port it was.
    // It comes back in network byte order, hence ntohs.
    StalledServer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        listen(fd_, 4);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // The object owns the socket, so it has to outlive the run that connects to it. Closing it
    // earlier would turn the stall into a refused connection.
    ~StalledServer() { close(fd_); }
    // The path only has to make a well-formed address, since no request is ever read here.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/data/mlop.json"; }

private:
    int fd_;
    int port_ = 0;
};

// Plays the same script with the same seed twice, once without a remote configuration and once
// with one that never arrives. What differs between the runs can then only come from the waiting
// request.
TEST(ScriptProgram, AStalledRemoteConfigurationDelaysNothingAndIsCancelledAtQuit) {
    TemporaryFolder folder;
    StalledServer server;
    const std::filesystem::path script = WriteScript(folder.path, "until screen Home\nstate\nquit\n");
    // Each run gets a data folder of its own. With a shared one the second run would start from
    // the first one's save, and its log would push the first one's aside.
    const auto run = [&](const std::string& more, const char* data) {
        return RunProgram("--script '" + script.string() + "' --data '" + (folder.path / data).string() +
                              "' --seed 2" + more,
                          folder.path);
    };
    const Outcome plain = run("", "plain");
    const Outcome stalled =
        run(" --remote-config '" + server.Url() + "' --ca-file /nonexistent.pem", "stalled");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(stalled.status, 0) << stalled.err;
    ASSERT_EQ(plain.States().size(), 1u);
    ASSERT_EQ(stalled.States().size(), 1u);
    // Home is reached on the same frame in both runs, so the request did not hold the game up by
    // even one frame.
    EXPECT_EQ(stalled.States()[0]["frame"], plain.States()[0]["frame"]);
    // Still 0, since no configuration came that could have set another number.
    EXPECT_EQ(stalled.States()[0]["eventID"], 0);
    EXPECT_EQ(stalled.States()[0]["advert"], "loaded");
    // The log shows that a request was really under way and was given up at the end. Without this,
    // a run that ignored the option would pass the checks above.
    EXPECT_NE(ReadText(folder.path / "stalled" / "mellop.log").find("Remote configuration: fetch cancelled"),
              std::string::npos);
    // Without the option there is no request, and the log does not mention one.
    EXPECT_EQ(ReadText(folder.path / "plain" / "mellop.log").find("Remote configuration"), std::string::npos);
}

TEST(ScriptProgram, ASecondGameOnTheSameDataFolderSaysSoAndLeavesTheSaveAlone) {
    TemporaryFolder folder;
    // The player is told once, on the home screen, until the first game starts.
    const std::filesystem::path script = WriteScript(
        folder.path, "until screen Home\nstate\npress letsGoButton\nuntil screen Gameplay 2\nstate\nquit\n");
    const std::filesystem::path data = folder.path / "data";
    const std::string arguments = "--script '" + script.string() + "' --data '" + data.string() + "'";
    // A complete first run makes the save and the log whose contents are compared afterwards.
    ASSERT_EQ(RunProgram(arguments, folder.path).status, 0);
    const std::filesystem::path save = Mellop::Core::SaveManager::GetFullPath(data.string());
    const std::string before = ReadText(save);
    const std::string logBefore = ReadText(data / "mellop.log");

    // The first game still runs.
    const Mellop::Platform::FileLock first = Mellop::Core::SaveManager::LockSave(data.string());
    ASSERT_TRUE(first.held());
    const Outcome second = RunProgram(arguments, folder.path);
    // Status 1, not 2: the script and the options are fine, but the game cannot be started on this
    // folder.
    EXPECT_EQ(second.status, 1);
    // The holder is this test's own process, so the expected words are built from Holder::Self().
    // The whole of standard error is compared, so nothing else may be printed.
    EXPECT_EQ(second.err,
              Mellop::Core::SaveFile::LockedMessage(save, Mellop::Platform::FileLock::Holder::Self()) + "\n");
    EXPECT_TRUE(second.States().empty());
    // Comparing the contents catches a rewrite that leaves the file in place.
    EXPECT_EQ(ReadText(save), before);
    EXPECT_EQ(ReadText(data / "mellop.log"), logBefore) << "it did not even start its log";
}

// Fills a temporary folder with what killed runs leave and starts a run without --data, which has
// to make a run folder of its own there. It must find a free name, remove the folders known to be
// dead, keep the rest and clear up after itself.
TEST(ScriptProgram, FoldersLeftByKilledRunsNeitherStopARunNorPileUp) {
    TemporaryFolder folder;
    const std::filesystem::path temporary = folder.path / "tmp";
    // Ten thousand folders of an older build's killed runs, which once took every name a run tried.
    for (int n = 1; n <= 10000; ++n) {
        // These folders have no marker, which is what sets them apart from the two below.
        std::filesystem::create_directories(temporary / ("mellop-script-" + std::to_string(n)));
    }
    // And two of this build's killed runs: their markers are there, but nobody holds them.
    for (const char* killed : {"mellop-script-Ab12Cd", "mellop-script-zz99ZZ"}) {
        std::filesystem::create_directories(temporary / killed / "data");
        // The stream is a temporary, so the marker is written and closed at the end of this
        // statement. No lock is taken on it, and that is how a later run can tell that its owner
        // is gone.
        std::ofstream(temporary / killed / Mellop::Platform::RunFolder::markerName) << "mellop 99999\n";
    }
    const std::filesystem::path script = WriteScript(folder.path, "state\nquit\n");
    ::setenv("TMPDIR", temporary.c_str(), 1);
    // The program inherits TMPDIR, which is set for this one run only. The checks come after it is
    // unset again, so a failing one cannot leave the variable behind for other tests.
    const Outcome run = RunProgram("--script '" + script.string() + "'", folder.path);
    ::unsetenv("TMPDIR");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.States().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(temporary / "mellop-script-Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(temporary / "mellop-script-zz99ZZ"));
    // The older build's are not known to be over, and stay; the run took none of them and left
    // nothing of its own.
    int left = 0;
    // There were 10002 folders before the run and one more during it. With the two dead ones and
    // the run's own removed, 10000 must be left, so a count of 10001 would mean that one of these
    // stayed.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temporary)) {
        ++left;
    }
    EXPECT_EQ(left, 10000);
}

TEST(ScriptProgram, ASaveThatTheSaveToolHoldsIsSaidToBeTheTools) {
    TemporaryFolder folder;
    const std::filesystem::path script = WriteScript(folder.path, "state\nquit\n");
    const std::filesystem::path data = folder.path / "data";
    // The path comes from the game's own code, so the lock file named below is the one the game
    // looks at.
    const std::filesystem::path save = Mellop::Core::SaveManager::GetFullPath(data.string());
    // mellop-save edit holds the lock while it writes: its flock, and its name in the lock file.
    const Mellop::Platform::FileLock tool = Mellop::Core::SaveManager::LockSave(data.string());
    ASSERT_TRUE(tool.held());
    // Taking the lock as this process would name this process as the holder. Truncating replaces
    // that text but keeps the same file, so the lock stays held while the name becomes the tool's.
    std::ofstream(save.string() + ".lock", std::ios::trunc) << "mellop-save 4321\n";
    const Outcome game =
        RunProgram("--script '" + script.string() + "' --data '" + data.string() + "'", folder.path);
    EXPECT_EQ(game.status, 1);
    // Both the program and the process number are taken from the text in the lock file:
    // "mellop-save 4321" becomes "mellop-save (process 4321)".
    EXPECT_EQ(game.err,
              "mellop-save (process 4321) has the save " + save.string() + " open: let it finish first\n");
    EXPECT_EQ(game.err.find("Mellop is already running"), std::string::npos);
}

TEST(ScriptProgram, ASaveTheGameCannotReadIsLeftAloneAndTheGameSaysSo) {
    TemporaryFolder folder;
    // The player is told once, on the home screen, until the first game starts.
    const std::filesystem::path script = WriteScript(
        folder.path, "until screen Home\nstate\npress letsGoButton\nuntil screen Gameplay 2\nstate\nquit\n");
    const std::filesystem::path data = folder.path / "data";
    // Where the save should be, something that opens but cannot be read as a file.
    const std::filesystem::path save = Mellop::Core::SaveManager::GetFullPath(data.string());
    // A folder in the save's place can be opened but fails when read. The file put inside shows
    // afterwards whether anything emptied or replaced it.
    std::filesystem::create_directories(save);
    std::ofstream(save / "inside") << "kept";
    const Outcome run =
        RunProgram("--script '" + script.string() + "' --data '" + data.string() + "'", folder.path);
    // An unreadable save does not stop the game: the script still gets through the home screen and
    // into a round.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["saveProblem"], Mellop::Core::SaveSystem::unreadableSaveProblem);
    const std::string words(Mellop::Core::SaveSystem::unreadableSaveProblem);
    // Looks for the whole message among the texts on the screen. An entry that only contains part
    // of it does not count.
    const auto shows = [&](const nlohmann::json& state) {
        return std::find(state["texts"].begin(), state["texts"].end(), words) != state["texts"].end();
    };
    EXPECT_TRUE(shows(states[0])) << states[0]["texts"].dump();
    // The second state is taken in the round, after the home screen was left, and the message must
    // be gone by then.
    EXPECT_FALSE(shows(states[1])) << states[1]["texts"].dump();
    EXPECT_EQ(ReadText(save / "inside"), "kept");
    EXPECT_NE(ReadText(data / "mellop.log").find(save.string() + ": Is a directory"), std::string::npos);
    // The entries are collected and sorted because a directory iterator gives them in no fixed
    // order.
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(save.parent_path())) {
        files.push_back(e.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    // Only the folder itself and the lock file may be there. A third name would be a copy or a
    // renamed save, which is what leaving it alone rules out.
    EXPECT_EQ(files, (std::vector<std::string>{"mellopData.qorb", "mellopData.qorb.lock"}))
        << "nothing set aside";
}

struct BadScript {
    const char* text;
    const char* message;  // the line of standard error
};

// Names the case by its expected message in a failure, since the script text runs over several
// lines.
void PrintTo(const BadScript& bad, std::ostream* os) {
    *os << bad.message;
}

class ScriptProgramBadScripts : public testing::TestWithParam<BadScript> {};

// Runs the whole program where the parser's own tests stop at the message: the refusal must reach
// standard error and the exit status, and no earlier line of the script may have had an effect.
TEST_P(ScriptProgramBadScripts, ExitTwoNamingTheLineBeforeAnythingRuns) {
    TemporaryFolder folder;
    const BadScript& bad = GetParam();
    // The folder is not made here. If it exists afterwards, the program got further than reading
    // the script.
    const std::filesystem::path shots = folder.path / "shots";
    const Outcome run = RunProgram(
        "--script '" + WriteScript(folder.path, bad.text).string() + "' --out '" + shots.string() + "'",
        folder.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.States().empty());
    EXPECT_FALSE(std::filesystem::exists(shots)) << "nothing ran";
}

// In the first row two good lines come before the bad one, so a program that ran lines as it read
// them would print a state and save a picture. The other rows have a comment or a blank line in
// front, which must count towards the line number.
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
    // There is no line to name, so the message starts from the path of the script.
    EXPECT_NE(run.err.find(missing.string() + ": cannot read the script"), std::string::npos) << run.err;
    // The option stands last, with no path after it.
    EXPECT_EQ(RunProgram("--script", folder.path).status, 2);
    EXPECT_EQ(RunProgram("--script '" + missing.string() + "' --seed many", folder.path).status, 2);
    EXPECT_EQ(RunProgram("--script '" + missing.string() + "' --size 0x5", folder.path).status, 2);
}

// A check that fails while the game runs gives status 1, while a script that cannot be run at all
// gives 2. The state command after the failed line must print nothing, which shows that the run
// ended there.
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
    // The data folder has to be the one RunOnSave passes with --data. If the two differ, the game
    // starts on a fresh save and the edits have no effect.
    const std::filesystem::path save = folder / "data" / "SaveData" / "mellopData.qorb";
    EXPECT_TRUE(MakeSave(save, edits));
    return save;
}

// Runs one of the source tree's scripts on the save that PreparedSave left in the same folder.
// Pictures go straight into that folder, next to data.
Outcome RunOnSave(const std::filesystem::path& folder, const char* script) {
    return RunProgram("--script '" + (Scripts / script).string() + "' --data '" + (folder / "data").string() +
                          "' --out '" + folder.string() + "' --size 540x960 --seed 3 --lang en",
                      folder);
}

// The save as the save tool dumps it.
nlohmann::json Dump(const std::filesystem::path& save, const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "dump.json";
    // The paths are quoted for the shell, which also writes the tool's output to the file.
    const std::string tool = "'" + std::string(MELLOP_SAVE_TOOL) + "' ";
    // A status of 0 means the tool could read the save. The dump nests each field, so callers read
    // its content under "value".
    EXPECT_EQ(std::system((tool + "dump '" + save.string() + "' > '" + out.string() + "'").c_str()), 0);
    return nlohmann::json::parse(ReadText(out));
}

// Starts with exactly 1000 coins and two of the other songs locked. Buying sakura must leave 0, so
// the test covers the edge where the balance equals the price, and the save is read back after the
// game has closed.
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
    // One frame at 60 fps is about 0.017 s, so a position under 0.05 s means the loop has just
    // begun. Music that had gone on playing while the page was open would be further along.
    EXPECT_LT(states[0]["menuMusicSeconds"].get<double>(), 0.05);
    const nlohmann::json dump = Dump(save, folder.path);
    EXPECT_EQ(dump["coins"]["value"], 0);
    // Starts as false, so a save without an entry for sakura fails the check as well.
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

// Only one theme is owned at the start, so whatever else is in the list afterwards was bought
// during the run.
TEST(ScriptProgram, TheThemesPageBuysAndChoosesATheme) {
    TemporaryFolder folder;
    const std::filesystem::path save =
        PreparedSave(folder.path, "coins=1000 selectedTheme=1 unlockedThemeList=Catchable20");
    const Outcome run = RunOnSave(folder.path, "themes-page.mellop");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = Dump(save, folder.path);
    // Arrays are compared in order: the bought theme stands after the one already owned, and
    // neither is listed twice.
    EXPECT_EQ(dump["unlockedThemeList"]["value"], nlohmann::json::parse(R"(["Catchable20", "Frog"])"));
}

TEST(ScriptProgram, TheEasterEventPaysItsGiftOnce) {
    TemporaryFolder folder;
    // The balance starts at 0, so coins seen later in the run do not come from the prepared save.
    // The returned path is not needed, as the script makes the checks itself.
    PreparedSave(folder.path, "coins=0 selectedTheme=1");
    const Outcome run = RunOnSave(folder.path, "easter-gift.mellop");
    EXPECT_EQ(run.status, 0) << run.err;
}

// Follows one value through three places: the slider while the page is open, the setting once it
// closes, and the save that a second start reads.
TEST(ScriptProgram, TheSettingsPageKeepsVibrationAndTheDraggedSensitivityAcrossARestart) {
    TemporaryFolder folder;
    const std::filesystem::path save = PreparedSave(folder.path, "touchMultiplier=4");
    const Outcome run = RunOnSave(folder.path, "settings-page.mellop");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 2u);
    // The slider's position and the setting are separate fields. The drag moves the slider from 4
    // to beyond 4.5 while the setting still says 4.
    const double dragged = states[0]["pages"]["settings"]["slider"].get<double>();
    EXPECT_GT(dragged, 4.5);
    EXPECT_EQ(states[0]["pages"]["settings"]["sensitivity"], 4.0) << "not before the page closes";
    // Closing the page copies the slider into the setting, so within one run the two must be
    // exactly equal.
    EXPECT_EQ(states[1]["pages"]["settings"]["sensitivity"].get<double>(), dragged);
    const nlohmann::json dump = Dump(save, folder.path);
    EXPECT_TRUE(dump["vibrationEnabled"]["value"].get<bool>());
    // The comparison is made in float precision, with the state's double narrowed first, so the
    // digits lost by narrowing do not count as a difference.
    EXPECT_FLOAT_EQ(dump["touchMultiplier"]["value"].get<float>(), static_cast<float>(dragged));

    // The second run only looks: it reaches Home and prints its state without opening the page, so
    // the value can only have come from the save.
    const std::filesystem::path script = WriteScript(folder.path, "until screen Home 10\nstate\n");
    const Outcome again = RunProgram(
        "--script '" + script.string() + "' --data '" + (folder.path / "data").string() + "'", folder.path);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.States().size(), 1u);
    EXPECT_FLOAT_EQ(again.States()[0]["pages"]["settings"]["sensitivity"].get<float>(),
                    static_cast<float>(dragged));
}

// Five states in the script's order: no controller, plugged in, pulled out, a link's note showing,
// and the note gone. Of the four lines in the block, the last tells about the controller and is
// the one that changes.
TEST(ScriptProgram, TheSettingsPageListsTheBindingsAndSaysWhichControllerIsConnected) {
    struct Language {
        const char* name;
        const char* keys;  // the first line
        const char* none;
        const char* connected;
    };
    for (const Language& language :
         {Language{"en", "Keys: Left/Right or A/D run, Shift dashes", "No controller connected",
                   "Connected: Virtual controller"},
          Language{"de", "Tasten: Links/Rechts oder A/D laufen, Umschalt sprintet",
                   "Kein Controller verbunden", "Verbunden: Virtual controller"}}) {
        TemporaryFolder folder;
        const Outcome run = RunProgram("--script '" + (Scripts / "settings-controls.mellop").string() +
                                           "' --out '" + folder.path.string() + "' --lang " + language.name,
                                       folder.path);
        ASSERT_EQ(run.status, 0) << language.name << ": " << run.err;
        const std::vector<nlohmann::json> states = run.States();
        ASSERT_EQ(states.size(), 5u) << run.out;
        // Gives the lines of the controls block in state i.
        const auto controls = [&](std::size_t i) { return states[i]["pages"]["settings"]["controls"]; };
        ASSERT_EQ(controls(0).size(), 4u) << states[0].dump();
        EXPECT_EQ(controls(0)[0], language.keys);
        EXPECT_EQ(controls(0)[3], language.none);
        // Plugged in and pulled out while the page shows.
        EXPECT_EQ(controls(1)[3], language.connected);
        EXPECT_EQ(controls(2)[3], language.none);
        // A link's note stands in the block's place, which comes back when the note goes.
        EXPECT_TRUE(controls(3).empty()) << states[3].dump();
        // The whole block must be back as it was at first, not just its last line.
        EXPECT_EQ(controls(4), controls(0));
    }
}

}  // namespace

// A game closed while the end screen waits on the player keeps what it won: the best, the opened
// difficulty, and every coin of a flight still under way.
TEST(ScriptProgram, AGameClosedOnTheEndScreenKeepsItsAwardsAndItsCoins) {
    struct Case {
        const char* script;
        bool coinsFlying;  // coins are still in flight when the game closes
    };
    // The two scripts close the game at different moments of the end screen, with coins in flight
    // in the second case only. Each gets a folder and a save of its own.
    for (const Case c :
         {Case{"quit-on-the-celebration.mellop", false}, Case{"quit-mid-coin-flight.mellop", true}}) {
        const char* script = c.script;
        SCOPED_TRACE(script);
        TemporaryFolder folder;
        const std::filesystem::path data = folder.path / "data";
        const std::filesystem::path save = data / "SaveData" / "mellopData.qorb";
        ASSERT_TRUE(MakeSave(save, "selectedSong=ode-to-joy 'songSaveData[ode-to-joy].selected=1'"));
        const Outcome run = RunProgram(
            "--script '" + (Scripts / script).string() + "' --data '" + data.string() + "' --seed 3",
            folder.path);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<nlohmann::json> states = run.States();
        ASSERT_FALSE(states.empty());
        // The last state shows what the player saw just before the game closed. The save is
        // compared with it, not with fixed numbers.
        const nlohmann::json& last = states.back();
        const std::optional<Mellop::Core::Save::PlayerSaveData> saved =
            Mellop::Core::SaveManager::Load(data.string());
        ASSERT_TRUE(saved.has_value());
        // Makes sure that the script closed the game at the moment it is meant for. If the flight
        // had already ended, the check on the balance would prove nothing about flying coins.
        EXPECT_EQ(last["coinFlight"]["inFlight"].get<int>() > 0, c.coinsFlying);
        // The coins still flying are in the balance already.
        EXPECT_EQ(saved->coins, last["coins"].get<int>());
        const auto& songs = saved->songSaveData.value();
        const auto song =
            std::find_if(songs.begin(), songs.end(), [](const auto& s) { return s.name == "ode-to-joy"; });
        // ASSERT, because the lines below read through the iterator.
        ASSERT_NE(song, songs.end());
        // The score on the end screen must already be the saved best, although the player never
        // left that screen.
        EXPECT_EQ(song->best, last["endScreen"]["score"].get<int>());
        EXPECT_TRUE(song->hasCompleted);
        EXPECT_TRUE(song->unlockedHard);
    }
}
namespace {

// The lines of a script that opens the latency page, presses plus (`steps` > 0) or minus that
// many times, and closes it.
std::string Calibrate(int steps) {
    // Each press is followed by an until for the page it opens, so the next press cannot come
    // while the old page is still showing.
    std::string lines =
        "until screen Home 10\npress settingsButton\nuntil screen Settings 2\npress audioSyncButton\n"
        "until screen AudioSync 2\n";
    // The sign picks the button and the size the number of presses: -2 gives two presses of minus.
    // With 0 the page is only opened and closed.
    for (int i = 0; i < std::abs(steps); ++i) {
        lines += steps > 0 ? "press latencyPlusButton\n" : "press latencyMinusButton\n";
    }
    // The state is printed on the settings page, once the latency page is closed. A script that
    // goes on from here starts on that page, not at home.
    return lines + "press audioSyncBackButton\nuntil screen Settings 2\nstate\n";
}

TEST(ScriptProgram, TheLatencySetOnThePageIsKeptPerDeviceAcrossRestarts) {
    TemporaryFolder folder;
    const std::filesystem::path data = folder.path / "data";
    // All runs share one data folder, which is what makes each of them a restart of the one
    // before. The last state is the one returned.
    const auto run = [&](const std::string& script, const std::string& device) {
        // Without a name the option is left out, and the program then reports its device as
        // "Headless".
        const std::string options = device.empty() ? "" : " --audio-device '" + device + "'";
        const Outcome outcome =
            RunProgram("--script '" + WriteScript(folder.path, script).string() + "' --data '" +
                           data.string() + "' --size 270x480 --seed 5" + options,
                       folder.path);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::vector<nlohmann::json> states = outcome.States();
        return states.empty() ? nlohmann::json() : states.back();
    };
    const std::string look = "until screen Home 10\nstate\n";
    struct Step {
        const char* what;
        std::string script;
        std::string device;
        int latencyMs;
    };
    // The order matters, since each step relies on what the earlier ones saved. A press is worth
    // 10 ms, so five of plus give 50 and two of minus give -20. The last two steps go back to each
    // device to see that calibrating one did not change the other.
    const std::vector<Step> steps = {
        {"calibrated on the first device", Calibrate(5), "", 50},
        {"after a restart", look, "", 50},
        {"a second device starts from 0", look, "USB Headset", 0},
        {"and is calibrated on its own", Calibrate(-2), "USB Headset", -20},
        {"the first device keeps its value", look, "", 50},
        {"so does the second", look, "USB Headset", -20},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const nlohmann::json state = run(step.script, step.device);
        EXPECT_EQ(state["latencyMs"], step.latencyMs);
        EXPECT_EQ(state["latencyInForceMs"], step.latencyMs);  // headless: no output latency
        EXPECT_EQ(state["audioDevice"], step.device.empty() ? "Headless" : step.device);
        // The save holds the value of the device in use, in seconds: 50 ms is 0.05. It therefore
        // changes with the device from step to step, while the file checked below keeps them all.
        EXPECT_EQ(Mellop::Core::SaveManager::Load(data.string())->latencyCompensation,
                  static_cast<float>(step.latencyMs) / 1000.0f);
    }
    const nlohmann::json file = nlohmann::json::parse(ReadText(data / "SaveData" / "audioLatency.json"));
    // The whole file is compared, so it may hold these two devices and no others, each in whole
    // milliseconds.
    EXPECT_EQ(file, (nlohmann::json{{"devices", {{"Headless", 50}, {"USB Headset", -20}}}}));
}

TEST(ScriptProgram, SpaceTapsTheTapTestAndItsResultBecomesTheSetting) {
    // Twenty presses of Space a beat (0.6 s) apart at 20 fps: a key runs two frames, then 0.5 s.
    // Each press is then the same way off its click, so the test takes them and offers to make up
    // for that. Where they fall against the clicks comes of the frames before: the first waits
    // keep them clear of the half beat, where the nearest click is in doubt.
    std::string script =
        "until screen Home 10\npress settingsButton\nuntil screen Settings 2\npress audioSyncButton\n"
        "until screen AudioSync 2\nfps 20\nwait 0.15\n";
    for (int k = 0; k < 20; ++k) {
        script += "key Space\nwait 0.5\n";
    }
    // The first state is taken on the test's page while the result shows. The second comes after
    // the result was accepted and the page closed.
    script += "state\npress useTapButton\npress audioSyncBackButton\nuntil screen Settings 2\nstate\n";
    TemporaryFolder folder;
    const Outcome run = RunProgram(
        "--script '" + WriteScript(folder.path, script).string() + "' --size 270x480 --seed 5 --lang en",
        folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 2u);
    std::optional<int> lateMs;
    for (const nlohmann::json& text : states[0]["texts"]) {
        int ms = 0;
        int spread = 0;
        // A return of 2 means both numbers were read, so this picks the result line out of all the
        // texts on the page. The words are the English ones, which is why the run sets --lang en.
        if (std::sscanf(text.get<std::string>().c_str(), "%d ms late, spread %d ms", &ms, &spread) == 2) {
            lateMs = ms;
            // The presses come at an even pace, so they should all be off by the same amount, give
            // or take a millisecond of rounding.
            EXPECT_LE(spread, 1);
        }
    }
    ASSERT_TRUE(lateMs) << states[0]["texts"].dump();
    EXPECT_NE(std::find(states[0]["buttons"].begin(), states[0]["buttons"].end(), "useTapButton"),
              states[0]["buttons"].end());
    // The setting is the opposite of the measured delay: taps 40 ms late, for example, give -40.
    EXPECT_EQ(states[1]["latencyMs"], -*lateMs);
}

// The frames (after the start) on which the first catchable of a game shows and on which a
// catchable first reaches the floor, in a scripted game whose bot lets every catchable fall,
// after the latency page was left at `steps` presses of plus.
std::pair<int, int> SyncCheck(int steps) {
    TemporaryFolder folder;
    // Calibrate ends on the settings page, and Escape leads from there back to Home. With no steps
    // the latency page is never opened and the game starts on the saved default.
    std::string script = steps > 0 ? Calibrate(steps) + "key Escape\n" : "";
    // A miss chance of 1 makes the bot let everything fall, so a catchable reaches the floor
    // instead of being caught on the way. The state printed here marks the start.
    script += "until screen Home 10\nkey Space\nuntil game playing 2\nbot miss:1\nstate\n";
    // Seven seconds at 60 fps. A state after each single frame makes the result exact to the
    // frame.
    constexpr int Frames = 420;
    for (int i = 0; i < Frames; ++i) {
        script += "frames 1\nstate\n";
    }
    const Outcome run = RunProgram(
        "--script '" + WriteScript(folder.path, script).string() + "' --size 270x480 --seed 5 --lang en",
        folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> states = run.States();
    // Calibrate prints a state of its own when it is used. Keeping only the last 421, the start
    // and one for each frame, drops it, so both kinds of run are read alike.
    states.erase(states.begin(), states.end() - (Frames + 1));
    // Frames are counted from here, so the time spent on the latency page does not enter the
    // result.
    const int start = states.front()["frame"];
    std::optional<int> shows;
    std::optional<int> lands;
    // The catcher's root stands on the floor line; a catchable has landed once its centre is
    // within a quarter of a world unit (192 reference pixels) of it, the last stretch of its fall.
    constexpr double LandedWithin = 48.0;
    // Y grows downwards, so a falling catchable comes up to this number from below it.
    const double floor = states.front()["catcher"][1];
    for (const nlohmann::json& s : states) {
        for (const nlohmann::json& c : s["catchables"]) {
            // Once set, value_or hands back the value already there, so only the first sighting
            // counts.
            shows = shows.value_or(s["frame"].get<int>() - start);
            // With the floor at 1700, for example, a catchable counts as landed from y = 1652 on.
            // Only the first one to get there is noted.
            if (!lands && c[1].get<double>() >= floor - LandedWithin) {
                lands = s["frame"].get<int>() - start;
            }
        }
    }
    EXPECT_TRUE(shows && lands);
    // The -1 stands for something that never happened; the check above has failed the test by
    // then.
    return {shows.value_or(-1), lands.value_or(-1)};
}

TEST(ScriptProgram, TheNextGameDropsAndLandsEarlierByTheLatencySetOnThePage) {
    // Both games use the same seed, so the same catchables fall in both and the latency is the
    // only difference.
    const auto [shows, lands] = SyncCheck(0);
    const auto [showsAfter, landsAfter] = SyncCheck(5);  // +50 ms: three frames at 60 fps
    // Something must show before it lands. This rules out a pair of numbers that do not come from
    // a real fall.
    ASSERT_GT(lands, shows);
    // Showing and landing both move by the same three frames, so the whole fall is shifted and not
    // made shorter or faster.
    EXPECT_EQ(shows - showsAfter, 3);
    EXPECT_EQ(lands - landsAfter, 3);
}

}  // namespace

// Plays the same script at several paces and checks the last state of each: the ghost is there,
// and its lead or lag agrees with the two scores and with the figure on the screen.
TEST(ScriptProgram, TheBestRunsGhostFollowsTheNextGameAtAnyFrameRate) {
    std::ifstream tour(Scripts / "ghost-round.mellop");
    // Reads the whole script so that a pace can be put in front of it. The extra brackets around
    // the first iterator keep the line from being read as the declaration of a function.
    const std::string steps((std::istreambuf_iterator<char>(tour)), std::istreambuf_iterator<char>());
    // Frame rates from 20 to 144, and one game with a long frame in the middle.
    for (const std::string start : {"fps 20\n", "fps 60\n", "fps 144\n", "fps 60\nhitch 0.4\n"}) {
        TemporaryFolder folder;
        const std::filesystem::path script = folder.path / "ghost.mellop";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the program opens it.
        std::ofstream(script) << start << steps;
        const Outcome run = RunProgram("--script '" + script.string() + "' --lang en", folder.path);
        ASSERT_EQ(run.status, 0) << start << run.err;
        const std::vector<nlohmann::json> states = run.States();
        ASSERT_FALSE(states.empty()) << run.out;
        const nlohmann::json& ghost = states.back()["ghost"];
        ASSERT_TRUE(ghost["shown"].get<bool>()) << start << ghost.dump();
        ASSERT_TRUE(ghost["catcher"].is_array()) << ghost.dump();
        const int difference = ghost["difference"].get<int>();
        // The difference is the player's score minus the ghost's: 30 against 45 gives -15, so a
        // negative number means the player is behind.
        EXPECT_EQ(difference, states.back()["score"].get<int>() - ghost["score"].get<int>()) << ghost.dump();
        // The two bytes are the plus-minus sign in UTF-8, shown when the scores are level. The "0"
        // is a separate literal because a hex escape takes in every hex digit after it, and \xB10
        // would be one wrong value. A plus has to be added by hand, while to_string writes the
        // minus itself.
        const std::string figure = difference == 0  ? "\xC2\xB1"
                                                      "0"
                                   : difference > 0 ? "+" + std::to_string(difference)
                                                    : std::to_string(difference);
        EXPECT_EQ(ghost["figure"], figure) << start;
        // The figure is on the HUD's texts.
        const nlohmann::json& texts = states.back()["texts"];
        EXPECT_NE(std::find(texts.begin(), texts.end(), figure), texts.end()) << texts.dump();
    }
}
