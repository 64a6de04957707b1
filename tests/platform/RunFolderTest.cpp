#include "platform/RunFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using Mellop::Platform::FileLock;
using Mellop::Platform::RunFolder;

namespace fs = std::filesystem;

TEST(RunFolder, EachRunHasAFreshFolderAndOnlyThoseOfRunsThatAreOverAreCleared) {
    const fs::path parent = fs::temp_directory_path() / ("mellop-run-folder-" + std::to_string(::getpid()));
    fs::remove_all(parent);
    fs::create_directories(parent);
    constexpr std::string_view prefix = "run-";
    std::string error;
    std::set<fs::path> made;
    {
        RunFolder first = RunFolder::Create(parent, prefix, error);
        RunFolder second = RunFolder::Create(parent, prefix, error);
        ASSERT_FALSE(first.path().empty()) << error;
        ASSERT_NE(first.path(), second.path());
        EXPECT_TRUE(first.path().filename().string().starts_with(prefix));
        // Both still in use: neither is taken for over.
        EXPECT_EQ(RunFolder::RemoveStale(parent, prefix), 0);
        EXPECT_TRUE(fs::is_directory(first.path()));
        made = {first.path(), second.path()};
    }
    for (const fs::path& p : made) {
        EXPECT_FALSE(fs::exists(p)) << "removed with its run";
    }

    // A run that was killed leaves its folder and its marker, but nobody holds the marker.
    const fs::path killed = parent / "run-killed";
    fs::create_directories(killed / "data");
    std::ofstream(killed / RunFolder::markerName) << "mellop 99999\n";
    // One still running elsewhere: its marker is held.
    const fs::path running = parent / "run-running";
    fs::create_directories(running);
    const FileLock held = FileLock::Acquire(running / RunFolder::markerName);
    ASSERT_TRUE(held.held());
    // Without a marker (an older build's, or one being made this instant), and another program's.
    const fs::path unmarked = parent / "run-7";
    fs::create_directories(unmarked);
    const fs::path other = parent / "other-killed";
    fs::create_directories(other);
    std::ofstream(other / RunFolder::markerName) << "";
    // A link to a folder is not a folder of ours.
    fs::create_directory_symlink(killed, parent / "run-link");

    EXPECT_EQ(RunFolder::RemoveStale(parent, prefix), 1);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running / RunFolder::markerName));
    EXPECT_TRUE(fs::exists(unmarked));
    EXPECT_TRUE(fs::exists(other / RunFolder::markerName));
    EXPECT_TRUE(fs::is_symlink(parent / "run-link"));
    fs::remove_all(parent);
}
