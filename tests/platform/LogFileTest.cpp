/*
 * Runs the log through five short runs and then one that overflows its size bound, reading the
 * files back from a scratch folder after each part. The log's target file and echo setting are
 * shared by the whole process, so the test detaches the file and turns the echo back on before it
 * ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"

using Mellop::Platform::Log;

namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(LogFile, EachRunStartsItsOwnLogAndTheLastRunsAreKeptBesideIt) {
    const fs::path dir = fs::temp_directory_path() / ("mellop-log-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "mellop.log";
    Log::SetEchoToStderr(false);
    for (int run = 1; run <= 5; ++run) {
        Log::StartRunFile(file);
        Log::Info("run " + std::to_string(run));
    }
    // Five runs leave the newest in the plain file and runs 4, 3 and 2 in .1 to .3; run 1 has
    // dropped off the end.
    Log::SetFile({});
    EXPECT_EQ(Text(file), "[info] run 5\n");
    EXPECT_EQ(Text(dir / "mellop.log.1"), "[info] run 4\n") << "the run before, whole";
    EXPECT_EQ(Text(dir / "mellop.log.2"), "[info] run 3\n");
    EXPECT_EQ(Text(dir / "mellop.log.3"), "[info] run 2\n");
    EXPECT_FALSE(fs::exists(dir / "mellop.log.4"));

    // A run that logs without end stops at the bound, saying so, and goes on on stderr.
    constexpr std::uintmax_t bound = 1000;
    Log::StartRunFile(file, Log::keptRunFiles, bound);
    // The message alone is 58 characters, so 500 lines come to over 29,000 bytes against a bound
    // of 1000.
    for (int line = 0; line < 500; ++line) {
        Log::Error("Failed To Save File: cannot write: No space left on device");
    }
    Log::SetFile({});
    Log::SetEchoToStderr(true);
    const std::string full = Text(file);
    // The extra 200 bytes leave room for the notice that the log is full.
    EXPECT_LE(full.size(), bound + 200);
    EXPECT_NE(full.find("The log is full (1000 bytes)"), std::string::npos) << full;
    EXPECT_EQ(Text(dir / "mellop.log.1"), "[info] run 5\n");
    fs::remove_all(dir);
}
