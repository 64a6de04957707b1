// A player never loses what a game gave them, however the program ends: quit while a present's
// animation plays, quit before a completed song's end screen, killed (kill -9) while a gift's or
// a present's coins fly, or stopped by a quit signal. The program is the one CMake built, run as
// a child of the test with a save of the test's own; the save is read back as the game reads it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/PlayerSaveData.h"
#include "persistence/SaveManager.h"
#include "script/ProgramRun.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Mellop::Core::SaveManager;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Tests::MakeSave;
using Mellop::Tests::Program;

// A perfect game of Ode to Joy on Normal up to its present, whose plain coins are chosen. The
// state printed before the choice has the balance and the present's plain amount.
constexpr const char* PerfectGameToThePresent =
    "until screen Home 10\n"
    "key Space\n"
    "until game playing 2\n"
    "drag 540 1500 500 1500 0.2\n"
    "bot perfect\n"
    "until screen GameEnd 600\n"
    "bot off\n"
    "up\n"
    "frames 1\n"
    "wait 0.5\n"
    "press perfectOverlayClose\n"
    "until present.open true 5\n"
    "wait 0.3\n"
    "state\n"
    "press presentCoinButton\n";

// Once a flight runs: a state line for the test, then the shortest frames a script takes (a
// thousand a second), so that the flight's two seconds of game time take two thousand frames of the
// program's, and the test's signal, sent as soon as it reads the state, finds it still flying.
constexpr const char* StateThenSlowFlight = "state\nfps 1000\nwait 5\n";

// A folder of the test's own with a fresh save, removed with it.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& edits = "") {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        path = fs::temp_directory_path() / ("mellop-kept-" + test + "-" + std::to_string(getpid()));
        fs::remove_all(path);
        EXPECT_TRUE(MakeSave(data() / "SaveData" / "mellopData.qorb",
                             "selectedSong=ode-to-joy 'songSaveData[ode-to-joy].selected=1' " + edits));
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path data() const { return path / "data"; }
    PlayerSaveData Saved() const {
        const std::optional<PlayerSaveData> saved = SaveManager::Load(data().string());
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(PlayerSaveData{});
    }
    std::string Log() const {
        std::ifstream in(data() / "mellop.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The program as a child of the test, its standard output read line by line as it comes.
class Child {
public:
    // `environment` is added to the test's own; standard error goes to `errors`, or with an empty
    // path into the lines read.
    Child(std::vector<std::string> args, const std::vector<std::string>& environment,
          const fs::path& errors) {
        args.insert(args.begin(), Program.string());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** e = environ; *e != nullptr; ++e) {
            variables.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& v : variables) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        if (errors.empty()) {
            posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        EXPECT_EQ(posix_spawn(&pid_, Program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        out_ = fdopen(ends[0], "r");
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of output; none once it has ended.
    std::optional<std::string> NextLine() {
        std::string line;
        std::array<char, 4096> chunk{};
        while (out_ != nullptr && std::fgets(chunk.data(), chunk.size(), out_) != nullptr) {
            line += chunk.data();
            if (line.back() == '\n') {
                return line;
            }
        }
        return line.empty() ? std::nullopt : std::optional<std::string>(line);
    }
    // The next state line (a JSON object on a line of its own); none once the output has ended.
    std::optional<nlohmann::json> NextState() {
        for (std::optional<std::string> line = NextLine(); line; line = NextLine()) {
            if (line->front() == '{') {
                return nlohmann::json::parse(*line);
            }
        }
        return std::nullopt;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    // The exit status, or minus the signal that ended the program.
    int Wait() {
        if (out_ != nullptr) {
            std::fclose(out_);
            out_ = nullptr;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

// `mellop --script` on the folder's data.
struct ScriptRun : Child {
    ScriptRun(const Folder& folder, const std::string& script)
        : Child({"--script", Write(folder, script).string(), "--data", folder.data().string(), "--seed", "3",
                 "--lang", "en"},
                {}, folder.path / "stderr.txt") {}
    static fs::path Write(const Folder& folder, const std::string& script) {
        const fs::path file = folder.path / "test.mellop";
        std::ofstream(file) << script;
        return file;
    }
};

const Mellop::Core::Save::SongSaveData* Song(const PlayerSaveData& saved, const std::string& name) {
    if (!saved.songSaveData) {
        return nullptr;
    }
    for (const auto& s : *saved.songSaveData) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// The present's reward is the player's from the choice on: a quit while the present swings back
// and swells, before a coin flies, keeps it. At several frame rates and through one long frame.
TEST(KeepingWhatWasWon, AQuitBeforeThePresentBurstsKeepsItsCoins) {
    for (const char* pace : {"fps 20\n", "fps 60\n", "fps 144\n", "hitch 0.4\n"}) {
        SCOPED_TRACE(pace);
        Folder folder;
        ScriptRun run(folder, std::string(PerfectGameToThePresent) + pace + "wait 0.5\nstate\nquit\n");
        const std::optional<nlohmann::json> before = run.NextState();
        const std::optional<nlohmann::json> quitting = run.NextState();
        ASSERT_EQ(run.Wait(), 0);
        ASSERT_TRUE(before && quitting);
        EXPECT_FALSE((*quitting)["coinFlight"]["running"].get<bool>()) << "no coin flies yet";
        const int reward = (*before)["present"]["coin"];
        ASSERT_GT(reward, 0);
        EXPECT_EQ(folder.Saved().coins, (*before)["coins"].get<int>() + reward);
    }
}

// A gift's coins and the mark that it was given reach the file together, before they fly: a kill
// while they fly loses none of them.
TEST(KeepingWhatWasWon, AKillWhileAGiftFliesKeepsItsCoins) {
    struct Case {
        const char* what;
        const char* edits;
        std::string script;
        int statesBefore;  // the state lines before the one printed during the flight
        // What the save must hold, given the state printed before the gift.
        std::function<void(const PlayerSaveData&, const nlohmann::json&)> check;
    };
    const std::vector<Case> cases = {
        {"the present", "",
         std::string(PerfectGameToThePresent) + "until coinFlight.running true 10\n" + StateThenSlowFlight, 1,
         [](const PlayerSaveData& saved, const nlohmann::json& before) {
             EXPECT_EQ(saved.coins, before["coins"].get<int>() + before["present"]["coin"].get<int>());
         }},
        {"the Easter gift, with its theme bought while it flies", "coins=1000 selectedTheme=1",
         std::string(
             "until screen Home 10\nevent 2\nstate\npress themesButton\nuntil screen Themes 3\n"
             "until coinFlight.running true 5\nexpect pages.themes.current Bunny\npress themesBuyButton\n") +
             StateThenSlowFlight,
         1,
         [](const PlayerSaveData& saved, const nlohmann::json& before) {
             EXPECT_TRUE(saved.receivedEasterGift);
             // 1000 of the gift, less the Bunny's price of 1000.
             EXPECT_EQ(saved.coins, before["coins"].get<int>());
             const auto& themes = saved.unlockedThemeList.value();
             EXPECT_NE(std::find(themes.begin(), themes.end(), "Bunny"), themes.end());
         }},
        // Start-up and the game count a play each: the game ends on six, which brings the songs offer.
        {"the songs page's gift", "plays=4 seenSongOffer=false",
         std::string(
             "until screen Home 10\nkey Space\nuntil game playing 2\nbot miss:1\nuntil screen GameEnd 120\n"
             "bot off\nup\nuntil buttons songsOverlayGo 20\nstate\npress songsOverlayGo\n"
             "until screen Songs 5\nuntil coinFlight.running true 5\n") +
             StateThenSlowFlight,
         1,
         [](const PlayerSaveData& saved, const nlohmann::json& before) {
             EXPECT_TRUE(saved.seenSongOffer);
             EXPECT_EQ(saved.coins, before["coins"].get<int>() + 2000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder(c.edits);
        ScriptRun run(folder, c.script);
        std::optional<nlohmann::json> before;
        for (int i = 0; i < c.statesBefore; ++i) {
            before = run.NextState();
        }
        const std::optional<nlohmann::json> flying = run.NextState();
        ASSERT_TRUE(before && flying) << folder.Log();
        ASSERT_TRUE((*flying)["coinFlight"]["running"].get<bool>());
        run.Signal(SIGKILL);
        ASSERT_EQ(run.Wait(), -SIGKILL) << "killed while the coins flew";
        c.check(folder.Saved(), *before);
    }
}

// A completed song is awarded at its last note: a quit a second later, before the end screen,
// keeps the best, the completion and the coins caught. At several frame rates and through one
// long frame.
TEST(KeepingWhatWasWon, AQuitBetweenTheLastNoteAndTheEndScreenKeepsTheGame) {
    for (const char* pace : {"fps 20\n", "fps 60\n", "fps 144\n", "hitch 0.9\n"}) {
        SCOPED_TRACE(pace);
        Folder folder;
        ScriptRun run(folder, std::string("until screen Home 10\nkey Space\nuntil game playing 2\n"
                                          "drag 540 1500 500 1500 0.2\nbot perfect\nuntil game ended 600\n") +
                                  pace + "wait 1\nstate\nquit\n");
        const std::optional<nlohmann::json> quitting = run.NextState();
        ASSERT_EQ(run.Wait(), 0);
        ASSERT_TRUE(quitting);
        EXPECT_EQ((*quitting)["result"], "completed");
        EXPECT_EQ((*quitting)["screen"], "Gameplay") << "the end screen is still to come";
        const PlayerSaveData saved = folder.Saved();
        const auto* song = Song(saved, "ode-to-joy");
        ASSERT_NE(song, nullptr);
        EXPECT_GT((*quitting)["score"].get<int>(), 0);
        EXPECT_EQ(song->best, (*quitting)["score"].get<int>());
        EXPECT_TRUE(song->hasCompleted);
        EXPECT_TRUE(song->unlockedHard);
        EXPECT_GT((*quitting)["coins"].get<int>(), 0);
        EXPECT_EQ(saved.coins, (*quitting)["coins"].get<int>());
    }
}

// A quit signal closes the game as `quit` does: the coins still flying are settled and saved, and
// the program exits with 128 plus the signal's number.
TEST(KeepingWhatWasWon, AQuitSignalDuringThePresentsFlightClosesTheGameAndKeepsTheCoins) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Folder folder;
        ScriptRun run(folder, std::string(PerfectGameToThePresent) + "until coinFlight.running true 10\n" +
                                  StateThenSlowFlight);
        const std::optional<nlohmann::json> before = run.NextState();
        const std::optional<nlohmann::json> flying = run.NextState();
        ASSERT_TRUE(before && flying);
        ASSERT_TRUE((*flying)["coinFlight"]["running"].get<bool>());
        run.Signal(signal);
        EXPECT_EQ(run.Wait(), 128 + signal);
        EXPECT_EQ(folder.Saved().coins,
                  (*before)["coins"].get<int>() + (*before)["present"]["coin"].get<int>());
        const std::string log = folder.Log();
        EXPECT_NE(log.find("coins still in flight"), std::string::npos) << "closed mid-flight";
        EXPECT_NE(log.find("Closing the game on SIG"), std::string::npos) << log;
    }
}

// The window closes on a quit signal as on its close button, and says so. SDL's off-screen video
// driver stands in for a display, with a home of the test's own for the save.
TEST(KeepingWhatWasWon, AQuitSignalClosesTheWindowAsItsCloseButtonDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Folder folder;
        // The off-screen driver's GL libraries leak a little at exit; that is not the game's to check.
        Child window({},
                     {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                      "DISPLAY=", "XDG_DATA_HOME=" + folder.path.string()},
                     {});
        std::string output;
        for (std::optional<std::string> line = window.NextLine(); line; line = window.NextLine()) {
            output += *line;
            if (line->find("first frame presented") != std::string::npos) {
                break;  // the window is up
            }
        }
        if (output.find("Xvfb") != std::string::npos) {
            GTEST_SKIP() << "this SDL has no off-screen video driver: " << output;
        }
        window.Signal(signal);
        for (std::optional<std::string> line = window.NextLine(); line; line = window.NextLine()) {
            output += *line;
        }
        EXPECT_EQ(window.Wait(), 128 + signal) << output;
        EXPECT_NE(output.find("Closing the game on SIG"), std::string::npos) << output;
    }
}

}  // namespace
