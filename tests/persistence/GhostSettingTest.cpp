/*
 * Checks that the choice to show the ghost defaults to shown, is written when it changes and is
 * read back by the next GhostSetting built on the same folder. Building a fresh object stands for
 * a new run of the game. Each test has its own temporary folder, removed before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "persistence/GhostSetting.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"

namespace Mellop::Core {
namespace {

class FullDisk : public Platform::FileReplacer {
protected:
    // Fails each write with an error, so SetShown's failure path runs without a full disk.
    bool WriteAll(int, std::span<const std::uint8_t>, std::string& error) const override {
        error = "cannot write: No space left on device";
        return false;
    }
};

class GhostSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("mellop-ghost-setting-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an interrupted run would otherwise be read as a saved choice.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(folder_);
        // The temporary stream closes at the end of the statement, so the text is complete before
        // a reader opens the file.
        std::ofstream(folder_ / GhostSetting::FileName) << text;
    }

    std::filesystem::path folder_;
    const Platform::FileReplacer replacer_;
    const Platform::FileReader reader_;
};

TEST_F(GhostSettingTest, ShownUntilTurnedOffAndKeptAcrossRuns) {
    GhostSetting first(folder_, replacer_, reader_);
    EXPECT_TRUE(first.shown());
    EXPECT_FALSE(std::filesystem::exists(first.Path()));  // nothing written until it changes
    ASSERT_TRUE(first.SetShown(false));
    EXPECT_FALSE(GhostSetting(folder_, replacer_, reader_).shown());
    ASSERT_TRUE(first.SetShown(true));
    EXPECT_TRUE(GhostSetting(folder_, replacer_, reader_).shown());
}

TEST_F(GhostSettingTest, AFileNotOfOursShowsTheGhost) {
    // Even a number 0 under the right key does not count as false.
    for (const char* text : {"", "{", "[]", "{\"shown\": 0}", "{\"other\": false}", "null"}) {
        WriteFile(text);
        EXPECT_TRUE(GhostSetting(folder_, replacer_, reader_).shown()) << text;
    }
}

TEST_F(GhostSettingTest, AWriteThatFailsKeepsTheChoiceForTheRun) {
    const FullDisk full;
    GhostSetting setting(folder_, full, reader_);
    EXPECT_FALSE(setting.SetShown(false));
    EXPECT_FALSE(setting.shown());
    // Nothing reached the disk, so the next run falls back to shown.
    EXPECT_TRUE(GhostSetting(folder_, replacer_, reader_).shown());
}

}  // namespace
}  // namespace Mellop::Core
