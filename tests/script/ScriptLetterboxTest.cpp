// Scripted runs at sizes that are not 9:16 are letterboxed as the window is: the game lays out on
// the largest 9:16 view that fits, the script's positions and presses land where they do on a
// phone's screen, no text runs off the view, and the pictures have the size asked for with black
// bars around the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/PngFile.h"
#include "script/LayoutCheck.h"
#include "script/ProgramRun.h"

namespace {

using namespace Mellop::Tests;

// The corner buttons (back, pause) are the first to fall off a view laid out to the width.
constexpr const char* Tour =
    "until screen Home 10\n"
    "press settingsButton\nuntil screen Settings 3\nshot settings\nstate\n"
    "press settingsBackButton\nuntil screen Home 3\n"
    "press letsGoButton\nuntil game playing 3\ndrag 540 1500 200 1500 0.5\nstate\n"
    "up\nframes 1\npress pauseButton\nwait 0.4\nexpect pauseOverlay true\nshot paused\nstate\n";

struct Size {
    int width, height;
    // A point of the picture on the bars, and one inside the game's view.
    int barX, barY;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

std::vector<nlohmann::json> RunAt(const std::string& size, const TemporaryFolder& folder) {
    const std::filesystem::path out = folder.path / size;
    std::filesystem::create_directories(out);
    const std::filesystem::path script = WriteScript(out, Tour);
    const Outcome run = RunProgram("--script '" + script.string() + "' --out '" + out.string() + "' --size " +
                                       size + " --seed 4 --lang de",
                                   out);
    EXPECT_EQ(run.status, 0) << size << ": " << run.err;
    return run.States();
}

TEST(ScriptLetterbox, WideSquareAndTallPicturesShowTheWholeGameAsAPhonesScreenDoes) {
    TemporaryFolder folder;
    const std::vector<nlohmann::json> phone = RunAt("540x960", folder);
    ASSERT_EQ(phone.size(), 3u);
    for (const Size& size :
         {Size{1280, 720, 100, 360}, Size{960, 960, 100, 480}, Size{1080, 2400, 540, 100}}) {
        const std::vector<nlohmann::json> states = RunAt(size.Name(), folder);
        ASSERT_EQ(states.size(), 3u) << size.Name();
        for (std::size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(states[i]["view"], phone[i]["view"]) << size.Name();
            for (const LayoutProblem& p : LayoutCheck::Check(states[i], size.Name())) {
                EXPECT_NE(p.other, ViewEdge) << p.Describe();
            }
        }
        // The drag carried the catcher to the same place in the game's own pixels.
        EXPECT_NEAR(states[1]["catcher"][0].get<double>(), phone[1]["catcher"][0].get<double>(), 2.0)
            << size.Name();
        const auto picture = Mellop::Platform::PngFile::Load(folder.path / size.Name() / "paused.png");
        ASSERT_TRUE(picture.has_value()) << size.Name();
        EXPECT_EQ(picture->width, size.width);
        EXPECT_EQ(picture->height, size.height);
        const Mellop::Platform::Color bar = picture->At(size.barX, size.barY);
        EXPECT_EQ(bar.r + bar.g + bar.b, 0.0f) << size.Name() << ": the bars are black";
        const Mellop::Platform::Color middle = picture->At(size.width / 2, size.height / 2);
        EXPECT_GT(middle.r + middle.g + middle.b, 0.0f) << size.Name() << ": the game shows in the middle";
    }
}

}  // namespace
