// The game's program: without a display it says so in one line and fails; off screen it draws the
// opening screen to a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BuildTree.h"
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

TEST(MellopProgram, WithoutADisplayItSaysSoInOneLineAndFails) {
    const auto [out, status] = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + Program().string());
    EXPECT_NE(status, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("Xvfb"), std::string::npos) << out;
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
