// The game's program: without a display it says so in one line and fails; off screen it draws the
// opening screen to a PNG.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildTree.h"
#include "persistence/PlayerSaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/FileLock.h"
#include "platform/FileStorage.h"
#include "platform/PngFile.h"

namespace {

std::filesystem::path Program() {
    return Mellop::BuildTree::BuildDir() / "bin" / "mellop";
}

// The command's output (both streams) and its exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 512> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {out, status};
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MellopProgram, WithoutADisplayItSaysSoInOneLineAndFails) {
    const auto [out, status] = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + Program().string());
    EXPECT_NE(status, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("Xvfb"), std::string::npos) << out;
}

TEST(MellopProgram, ASecondGameSaysTheFirstIsRunningAndLeavesTheSaveAlone) {
    // The game's data folder under a home of the test's own; SDL's off-screen video driver stands
    // in for a display.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("mellop-program-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    Mellop::Platform::FileStorage::OverrideRoot({});  // the platform's folder, under that home
    const std::string data = Mellop::Core::SaveManager::DataPath();
    ASSERT_TRUE(data.starts_with(home.string())) << data;
    ASSERT_TRUE(Mellop::Core::SaveManager::Save(Mellop::Core::Save::PlayerSaveData{}, data));
    const std::string save = Mellop::Core::SaveManager::GetFullPath(data);
    const std::string before = Contents(save);

    const Mellop::Platform::FileLock first = Mellop::Core::SaveManager::LockSave(data);
    ASSERT_TRUE(first.held());
    // The off-screen driver's GL libraries leak a little at exit; that is not the game's to check.
    const auto [out, status] = RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
        "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" +
        home.string() + "' timeout 60 " + Program().string());
    ::unsetenv("XDG_DATA_HOME");
    Mellop::Platform::FileStorage::OverrideRoot({});
    const std::string after = Contents(save);
    const bool logged = std::filesystem::exists(std::filesystem::path(data) / "mellop.log");
    std::filesystem::remove_all(home);
    if (out.find("Xvfb") != std::string::npos) {
        GTEST_SKIP() << "this SDL has no off-screen video driver: " << out;
    }
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(
        out.find("mellop: " +
                 Mellop::Core::SaveFile::LockedMessage(save, Mellop::Platform::FileLock::Holder::Self()) +
                 "\n"),
        std::string::npos)
        << out;
    EXPECT_EQ(after, before);
    EXPECT_FALSE(logged) << "it never started";
}

TEST(MellopProgram, DrawsTheOpeningScreenOffScreen) {
    const auto file = std::filesystem::temp_directory_path() / "mellop-program-test.png";
    std::filesystem::remove(file);
    const auto [out, status] = RunCommand(Program().string() + " --screenshot " + file.string() +
                                          " --size 540x960 --theme Catchable20");
    ASSERT_EQ(status, 0) << out;
    const auto image = Mellop::Platform::PngFile::Load(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    // The top corner shows the theme's lilac (#E9D8FF).
    const Mellop::Platform::Color corner = image->At(10, 10);
    EXPECT_NEAR(corner.r, 0xE9 / 255.0f, 0.02f);
    EXPECT_NEAR(corner.g, 0xD8 / 255.0f, 0.02f);
    EXPECT_NEAR(corner.b, 0xFF / 255.0f, 0.02f);
}

}  // namespace
