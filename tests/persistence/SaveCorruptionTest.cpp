// A real save cut short at every byte, and changed at every byte: never a crash, never a
// half-read record, and for every failure exactly one "Failed To Load File".
#include <gtest/gtest.h>

#include <fstream>

#include "SaveFixtures.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"

using Mellop::Core::SaveFile;
using Mellop::Core::SaveManager;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Platform::LogCapture;

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
}

class SaveCorruption : public ::testing::Test {
protected:
    void SetUp() override {
        Mellop::Platform::Log::SetEchoToStderr(false);
        ASSERT_TRUE(SaveManager::Save(Mellop::Test::FullRecord(), dir_.str()));
        save_ = ReadAll(SaveManager::GetFullPath(dir_.str()));
        ASSERT_GT(save_.size(), 1000u);
    }
    void TearDown() override { Mellop::Platform::Log::SetEchoToStderr(true); }

    Mellop::Test::TempDir dir_{"corruption"};
    std::vector<std::uint8_t> save_;
};

}  // namespace

TEST_F(SaveCorruption, ASaveCutShortAtAnyByteLoadsAsNoneWithOneFailure) {
    const std::string path = SaveManager::GetFullPath(dir_.str());
    for (std::size_t length = 0; length < save_.size(); ++length) {
        WriteAll(path, save_, length);
        LogCapture log;
        EXPECT_FALSE(SaveManager::Load(dir_.str()).has_value()) << "cut at " << length;
        ASSERT_EQ(log.Count("Failed To Load File"), 1) << "cut at " << length;
    }
    WriteAll(path, save_, save_.size());
    EXPECT_EQ(SaveManager::Load(dir_.str()), Mellop::Test::FullRecord());
}

TEST_F(SaveCorruption, AChangedByteAnywhereEitherFailsOnceOrReadsAWholeRecord) {
    // A changed byte inside a number or a text still leaves a well-formed save (the format has no
    // checksum); everywhere else the change is caught. Either way nothing crashes, a failure is
    // logged once, and whatever loads is a whole record that saves and loads again unchanged.
    int failures = 0;
    int loaded = 0;
    for (std::size_t at = 0; at < save_.size(); ++at) {
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> bytes = save_;
            bytes[at] ^= flip;
            LogCapture log;
            const std::optional<PlayerSaveData> d = SaveFile::Decode(bytes);
            if (d) {
                ++loaded;
                ASSERT_EQ(log.Count("Failed To Load File"), 0) << at;
                std::string error;
                ASSERT_EQ(SaveFile::TryDecode(SaveFile::Encode(*d), error), d) << at << error;
            } else {
                ++failures;
                ASSERT_EQ(log.Count("Failed To Load File"), 1) << at;
            }
        }
    }
    // Structure bytes (record kinds, ids, lengths, member names and types) far outnumber value bytes.
    EXPECT_GT(failures, 2 * loaded) << failures << " failed, " << loaded << " loaded";
    std::cout << "[ info     ] of " << failures + loaded << " single-byte changes " << failures
              << " were refused and " << loaded << " read as another whole record\n";
}
