// The keys and the pause act where the player is, as the scripted driver shows it: on the end
// screen's celebrations, the present and the offers the keys answer those and never the screen
// underneath; leaving the end screen ends what it still had to show; Home from the pause overlay
// stops a round waiting to start and is taken even while the gameplay screen slides in; the pause
// waits for a round in play; the quit question takes one answer. What depends on time runs at
// several frame rates and with a long frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "script/ProgramRun.h"
#include "script/RunnerRun.h"

namespace {

using Mellop::Core::ScriptOptions;
using Mellop::Tests::MakeSave;
using Mellop::Tests::ScriptRun;
using nlohmann::json;

// A data folder of the test's own with a save made by the save tool and given these edits;
// removed with it.
struct PreparedData {
    std::filesystem::path path;
    explicit PreparedData(const std::string& edits) {
        path = std::filesystem::temp_directory_path() /
               ("mellop-keys-test-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        EXPECT_TRUE(MakeSave(path / "SaveData" / "mellopData.qorb", edits));
    }
    ~PreparedData() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

ScriptRun RunScript(const std::string& text, const std::filesystem::path& data = {}) {
    ScriptOptions options;
    options.seed = 3;
    options.language = "en";
    options.data = data;
    return Mellop::Tests::RunScript(text, options);
}

// A whole game played by the perfect bot from Home, left on the end screen half a second after it
// has slid in, with its perfect celebration open.
constexpr const char* PerfectGame =
    "until screen Home 10\nkey Space\nuntil game playing 2\ndrag 540 1500 500 1500 0.2\nbot perfect\n"
    "until screen GameEnd 600\nbot off\nup\nframes 1\nwait 0.5\nexpect endScreen.overlay perfect\n";

// The start-up's set-up counts a play, and so does the game: four in the save make the game the
// sixth, the first on which the end screen offers a page.
constexpr const char* SixthGame = "plays=4";
// Every theme owned, so that the offer is the songs page's.
constexpr const char* AllThemes =
    "unlockedThemeList=Mellop,Catchable20,Frog,Cat,Penguin,Bee,Robot,Dino,Octopus,Selfie,Bunny,Chick";

TEST(KeysWhereThePlayerIs, OnTheFirstSongsOfferThePresentAndTheCelebrationTheKeysAnswerThem) {
    const PreparedData data(SixthGame);
    const ScriptRun run =
        RunScript(std::string(PerfectGame) +
                      // Space is the celebration's Continue.
                      "key Space\nframes 2\nexpect inGamePlay false\nexpect inTransition false\n"
                      "until present.open true 5\n"
                      // Escape leaves the present open; Return takes the plain coins.
                      "key Escape\nframes 2\nexpect present.open true\n"
                      "expect screen GameEnd\nexpect inTransition false\n"
                      "key Return\nuntil coinFlight.running true 5\nstate\n"
                      "expect inGamePlay false\n"
                      // The first offer has no way but to the songs page: Escape
                      // leaves it open, Space takes a look.
                      "until endScreen.overlay songs 20\n"
                      "key Escape\nframes 2\nexpect endScreen.overlay songs\n"
                      "expect screen GameEnd\nexpect inTransition false\n"
                      "key Space\nuntil screen Songs 2\nexpect endScreen.overlay null\n",
                  data.path);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["present"]["reward"], run.states[0]["present"]["coin"]);
}

TEST(KeysWhereThePlayerIs, EscapeTurnsDownALaterOfferAndThenTheEndScreensStartIsTheKeys) {
    const PreparedData data(std::string(SixthGame) + " seenSongOffer=true " + AllThemes);
    const ScriptRun run = RunScript(std::string(PerfectGame) +
                                        // Escape is the celebration's Continue too.
                                        "key Escape\nframes 2\nexpect endScreen.overlay null\n"
                                        "expect screen GameEnd\nexpect inTransition false\n"
                                        "until present.open true 5\nkey Space\n"
                                        "until coinFlight.running true 5\n"
                                        // Escape is the offer's No thanks.
                                        "until endScreen.overlay songs 20\n"
                                        "key Escape\nframes 2\nexpect endScreen.overlay null\n"
                                        "expect screen GameEnd\nexpect inTransition false\n"
                                        // With nothing over it, Space is the end screen's start.
                                        "key Space\nuntil game playing 2\n",
                                    data.path);
    EXPECT_EQ(run.status, 0) << run.err;
}

// How a time-dependent case is paced: frames per second, and whether a long frame (a stall of a
// quarter of a second) falls in its critical stretch.
struct Pace {
    int fps;
    bool hitch;
};

void PrintTo(const Pace& p, std::ostream* out) {
    *out << p.fps << " fps" << (p.hitch ? " with a hitch" : "");
}

class KeysAtAPace : public testing::TestWithParam<Pace> {
protected:
    std::string Fps() const { return "fps " + std::to_string(GetParam().fps) + "\n"; }
    // The long frame, or nothing.
    std::string Hitch(float seconds) const {
        return GetParam().hitch ? "hitch " + std::to_string(seconds) + "\nframes 1\n" : "";
    }
};

TEST_P(KeysAtAPace, LeavingTheEndScreenEndsWhatItStillHadToShow) {
    const PreparedData data(SixthGame);
    const ScriptRun run = RunScript(
        Fps() + PerfectGame +
            "press perfectOverlayClose\nuntil present.open true 5\nwait 0.3\npress presentCoinButton\n"
            "until present.open false 20\n"
            // The stars climb to the new best; Escape goes home in the middle of the climb.
            "wait 1.2\n" +
            Hitch(0.25) +
            "expect endScreen.overlay null\nkey Escape\nuntil screen Home 2\n"
            // The songs offer would have come up by now.
            "wait 6\nexpect endScreen.overlay null\nexpect screen Home\n"
            "key Space\nuntil game playing 2\n",
        data.path);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_P(KeysAtAPace, HomeFromAPauseBeforeTheRoundBeganStopsTheRound) {
    const ScriptRun run =
        RunScript("until screen Home 10\n" + Fps() +
                  // Paused within the start's tenth of a second: the round has not begun.
                  "key Space\n" + (GetParam().hitch ? "hitch 0.05\n" : "") +
                  "key Escape\nexpect paused true\nexpect round 0\n"
                  "until inTransition false 2\npress pauseHomeButton\nuntil screen Home 2\n" +
                  Hitch(0.25) + "wait 20\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    const json& home = run.states[0];
    EXPECT_EQ(home["screen"], "Home");
    EXPECT_EQ(home["game"], "ended");
    EXPECT_EQ(home["result"], "left");
    EXPECT_EQ(home["catchables"], json::array()) << "nothing falls behind Home";
    EXPECT_EQ(home["musicPaused"], false);
}

TEST_P(KeysAtAPace, HomeFromThePauseWhileTheGameplayScreenSlidesInIsTaken) {
    // The pause overlay slides in over 0.2 s, the gameplay screen over 0.4 s (home out, then it).
    const ScriptRun run = RunScript("until screen Home 10\n" + Fps() +
                                    "key Space\nkey Escape\nwait 0.22\nexpect pauseOverlay true\n"
                                    "expect inTransition true\npress pauseHomeButton\n" +
                                    Hitch(0.25) + "until inTransition false 2\nwait 0.5\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["screen"], "Home");
    EXPECT_EQ(run.states[0]["paused"], false);
    EXPECT_EQ(run.states[0]["result"], "left");
    const json& buttons = run.states[0]["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "letsGoButton"), buttons.end()) << buttons;
}

TEST_P(KeysAtAPace, ThePauseButtonDoesNothingOnceTheGameIsOver) {
    const ScriptRun run =
        RunScript("until screen Home 10\n" + Fps() + "key Space\nuntil game playing 2\nbot idle\n" +
                  Hitch(0.25) + "until result gameOver 60\n" +
                  // The gameplay screen slides out with its pause button.
                  "press pauseButton\nexpect paused false\nuntil screen GameEnd 2\nwait 0.5\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["paused"], false);
    EXPECT_EQ(run.states[0]["pauseOverlay"], false);
}

// The question, asked at home and slid in.
std::string QuitAsked(const std::string& fps) {
    return "until screen Home 10\n" + fps + "key Escape\nwait 0.3\nexpect quitAsked true\n";
}

TEST_P(KeysAtAPace, ReturnAsTheQuitQuestionSlidesAwayAfterStayDoesNotQuit) {
    const ScriptRun run = RunScript(QuitAsked(Fps()) + "press stayButton\n" + Hitch(0.05) +
                                    "key Return\nstate\nwait 0.5\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << "the game quit";
    EXPECT_EQ(run.states[1]["quitAsked"], false);
    EXPECT_EQ(run.states[1]["screen"], "Home");
    EXPECT_EQ(run.states[1]["game"], "idle") << "nor did it start one";
}

TEST_P(KeysAtAPace, EscapeAsTheQuitQuestionSlidesAwayAfterStayLetsItGo) {
    const ScriptRun run = RunScript(QuitAsked(Fps()) + "press stayButton\nstate\nwait 0.1\n" + Hitch(0.05) +
                                    "key Escape\nuntil quitAsked false 1\nstate\n"
                                    // Gone, Escape asks again.
                                    "key Escape\nexpect quitAsked true\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    // The question slides away in 0.2 s from Stay, whatever Escape did on its way.
    const double away = run.states[1]["time"].get<double>() - run.states[0]["time"].get<double>();
    EXPECT_LE(away, 0.2 + 1.5 / GetParam().fps);
}

INSTANTIATE_TEST_SUITE_P(Paces, KeysAtAPace,
                         testing::Values(Pace{30, false}, Pace{144, false}, Pace{30, true}, Pace{144, true}),
                         [](const testing::TestParamInfo<Pace>& info) {
                             return std::to_string(info.param.fps) + (info.param.hitch ? "fpsHitch" : "fps");
                         });

}  // namespace
