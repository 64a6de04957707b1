/*
 * Runs SaveManager against real files in a temporary folder: finding the path, saving, loading,
 * erasing, setting a bad save aside and locking. The tests pass the fixture's folder to each call,
 * except the one that moves the platform's storage root instead. Two FileReplacer subclasses make
 * a save fail in the write or in the rename. What a call did is then judged from outside, by the
 * lines LogCapture counted, the file's bytes and the exact list of files left in the folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SaveFixtures.h"
#include "persistence/SaveManager.h"
#include "platform/FileLock.h"
#include "platform/FileReplacer.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using Mellop::Core::SaveManager;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Platform::FileReplacer;
using Mellop::Platform::LogCapture;
using Mellop::Platform::LogLevel;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the text is on disk before the next call. The folder must already exist.
void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    // A directory iterator promises no order, so without the sort the comparisons with fixed lists
    // could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
}

// std::tm counts years from 1900 and months from 0: March 2024 is stored as tm_year 124 and tm_mon
// 2.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// A save interrupted at its last step, as a crash or a refusing file system would.
class FailingRename : public FileReplacer {
protected:
    // Only the rename is replaced. The inherited WriteAll still runs, so there is a written
    // temporary file for the failed save to clean up.
    bool Rename(const fs::path&, const fs::path&, std::string& error) const override {
        error = "the rename was interrupted";
        return false;
    }
};

// A disk that fills up halfway through the write.
class FullDisk : public FileReplacer {
protected:
    bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) const override {
        // Really writes the first half, so that a partial file exists when the failure is
        // reported. The base call's own result does not matter, as the error is set afterwards.
        FileReplacer::WriteAll(fd, bytes.first(bytes.size() / 2), error);
        error = "no space left on device";
        return false;
    }
};

class SaveManagerTest : public ::testing::Test {
protected:
    // These tests provoke errors on purpose. The echo setting is shared by the whole process, so
    // TearDown has to turn it back on for the tests that follow.
    void SetUp() override { Mellop::Platform::Log::SetEchoToStderr(false); }
    void TearDown() override { Mellop::Platform::Log::SetEchoToStderr(true); }

    std::string File() const { return SaveManager::GetFullPath(dir_.str()); }

    Mellop::Test::TempDir dir_{"save-manager"};
};

}  // namespace

TEST_F(SaveManagerTest, TheFileLivesUnderTheSaveDirectory) {
    // Spelled out in full because a changed folder or file name would leave players' existing
    // saves unfound.
    EXPECT_EQ(SaveManager::GetFullPath("/data/app"), "/data/app/SaveData/mellopData.qorb");
}

TEST_F(SaveManagerTest, ByDefaultTheFileIsInThePlatformsPersistentDataDirectory) {
    // Must come before the first call without a directory argument, or those calls would use the
    // real data directory.
    Mellop::Platform::FileStorage::OverrideRoot(dir_.path());
    EXPECT_EQ(SaveManager::GetFullPath(), (dir_.path() / "data").string() + "/SaveData/mellopData.qorb");
    const PlayerSaveData d = Mellop::Test::FullRecord();
    ASSERT_TRUE(SaveManager::Save(d));
    EXPECT_TRUE(fs::exists(dir_.path() / "data" / "SaveData" / "mellopData.qorb"));
    EXPECT_EQ(SaveManager::Load(), d);
    SaveManager::EraseData();
    EXPECT_FALSE(SaveManager::SaveExists());
    Mellop::Platform::FileStorage::OverrideRoot({});
}

TEST_F(SaveManagerTest, FirstStartHasNoSaveAndSaysNothing) {
    LogCapture log;
    EXPECT_FALSE(SaveManager::DirectoryExists(dir_.str()));
    EXPECT_FALSE(SaveManager::SaveExists(dir_.str()));
    EXPECT_FALSE(SaveManager::Load(dir_.str()).has_value());
    // Erasing when there is nothing to erase must be as silent as the rest.
    SaveManager::EraseData(dir_.str());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManagerTest, SaveCreatesTheDirectoryAndLoadReadsItBack) {
    const PlayerSaveData d = Mellop::Test::FullRecord();
    ASSERT_TRUE(SaveManager::Save(d, dir_.str()));
    EXPECT_TRUE(SaveManager::DirectoryExists(dir_.str()));
    EXPECT_TRUE(SaveManager::SaveExists(dir_.str()));
    EXPECT_EQ(SaveManager::Load(dir_.str()), d);
    // The exact list also shows that saving leaves no temporary file beside the save.
    EXPECT_EQ(FilesIn(fs::path(File()).parent_path()), std::vector<std::string>{"mellopData.qorb"});

    SaveManager::EraseData(dir_.str());
    EXPECT_FALSE(SaveManager::SaveExists(dir_.str()));
    EXPECT_TRUE(SaveManager::DirectoryExists(dir_.str()));
}

TEST_F(SaveManagerTest, AnInterruptedSaveLeavesThePreviousFileIntact) {
    PlayerSaveData before = Mellop::Test::FullRecord();
    ASSERT_TRUE(SaveManager::Save(before, dir_.str()));
    const std::string bytesBefore = Contents(File());
    PlayerSaveData after = before;
    after.coins = 99999;

    const struct {
        const char* name;
        std::function<bool()> save;
    } interruptions[] = {
        {"rename fails", [&] { return SaveManager::Save(after, dir_.str(), FailingRename{}); }},
        {"disk full", [&] { return SaveManager::Save(after, dir_.str(), FullDisk{}); }},
    };
    for (const auto& i : interruptions) {
        // A new capture for each case, so that the counts of one do not include the lines of the
        // other.
        LogCapture log;
        EXPECT_FALSE(i.save()) << i.name;
        EXPECT_EQ(log.Count("Failed To Save File"), 1) << i.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << i.name;
        // Equal bytes show that the file was not touched at all; the load below shows that it is
        // still usable.
        EXPECT_EQ(Contents(File()), bytesBefore) << i.name;
        EXPECT_EQ(SaveManager::Load(dir_.str()), before) << i.name;
        EXPECT_EQ(FilesIn(fs::path(File()).parent_path()), std::vector<std::string>{"mellopData.qorb"})
            << "the failed save removed its temporary file: " << i.name;
    }
}

TEST_F(SaveManagerTest, TemporaryFilesLeftByCrashesAreIgnoredUntilTheyAreCleared) {
    const PlayerSaveData d = Mellop::Test::FullRecord();
    ASSERT_TRUE(SaveManager::Save(d, dir_.str()));
    const fs::path dir = fs::path(File()).parent_path();
    // Left by this build (a process id and a count) and by earlier ones (one name for all).
    for (const char* leftover :
         {"mellopData.qorb.tmp-4242-0", "mellopData.qorb.tmp-4242-1", "mellopData.qorb.tmp"}) {
        Put(dir / leftover, "half a save");
    }
    // Shares the save's name as a prefix but is no temporary file, so the clearing below must
    // spare it.
    Put(dir / "mellopData.qorb.unreadable-20250102-030405", "kept for repair");
    EXPECT_EQ(SaveManager::Load(dir_.str()), d);
    PlayerSaveData next = d;
    next.plays = 18;
    ASSERT_TRUE(SaveManager::Save(next, dir_.str()));
    EXPECT_EQ(SaveManager::Load(dir_.str()), next);

    // All three leftovers are still there to be counted, so neither the loads nor the second save
    // removed them.
    EXPECT_EQ(FileReplacer::RemoveLeftovers(File()), 3);
    EXPECT_EQ(FilesIn(dir),
              (std::vector<std::string>{"mellopData.qorb", "mellopData.qorb.unreadable-20250102-030405"}));
    EXPECT_EQ(SaveManager::Load(dir_.str()), next);
}

TEST_F(SaveManagerTest, AnUnreadableSaveIsSetAsideAndOnlyTheNewestThreeAreKept) {
    fs::create_directories(fs::path(File()).parent_path());
    // The first two times are equal, to force a clash of names; the last two are one second apart,
    // to test the order at its finest.
    const std::tm times[] = {Time(2024, 3, 15, 14, 25, 1), Time(2024, 3, 15, 14, 25, 1),
                             Time(2024, 12, 1, 9, 0, 0), Time(2025, 1, 2, 3, 4, 5),
                             Time(2025, 1, 2, 3, 4, 6)};
    std::vector<std::string> names;
    for (const std::tm& t : times) {
        // The text carries the round, "not a save 0" to "not a save 4", so the contents can be
        // matched to a name at the end.
        Put(File(), "not a save " + std::to_string(names.size()));
        LogCapture log;
        // A failed load leaves the file in place, which is why SetAside still finds it to move.
        EXPECT_FALSE(SaveManager::Load(dir_.str()).has_value());
        EXPECT_EQ(log.Count("Failed To Load File"), 1);
        const std::optional<std::string> aside = SaveManager::SetAside(t, dir_.str());
        ASSERT_TRUE(aside.has_value());
        names.push_back(fs::path(*aside).filename().string());
        EXPECT_FALSE(SaveManager::SaveExists(dir_.str()));
    }
    EXPECT_EQ(names[0], "mellopData.qorb.unreadable-20240315-142501");
    EXPECT_EQ(names[1], "mellopData.qorb.unreadable-20240315-142501-2");  // same second
    // Of five set aside, both from March 2024 are gone, the one with the "-2" suffix included.
    EXPECT_EQ(FilesIn(fs::path(File()).parent_path()),
              (std::vector<std::string>{names[2], names[3], names[4]}));
    EXPECT_EQ(Contents(fs::path(File()).parent_path() / names[4]), "not a save 4");

    EXPECT_FALSE(SaveManager::SetAside(times[0], dir_.str()).has_value());  // nothing to set aside
}

TEST_F(SaveManagerTest, OneHolderAtATimeHoldsTheSavesLock) {
    const fs::path dir = fs::path(File()).parent_path();
    {
        const Mellop::Platform::FileLock game = SaveManager::LockSave(dir_.str());
        ASSERT_TRUE(game.held()) << game.error();
        const Mellop::Platform::FileLock again = SaveManager::LockSave(dir_.str());
        EXPECT_EQ(again.outcome(), Mellop::Platform::FileLock::Outcome::HeldElsewhere);
        // The holder is named by what it recorded: this program and its process.
        EXPECT_EQ(again.holder(), Mellop::Platform::FileLock::Holder::Self());
        EXPECT_EQ(again.holder().pid, ::getpid());
        // Another process: a second game, or the save tool.
        const pid_t holder = ::getpid();
        const pid_t other = ::fork();
        if (other == 0) {
            // The child tries the lock for itself and compares the recorded process id with the
            // parent's, taken before the fork.
            const Mellop::Platform::FileLock refused = SaveManager::LockSave(dir_.str());
            // The exit status is the child's only way to report. _Exit runs no destructors, so the
            // child's copies of the lock and the temporary folder are not cleaned up under the
            // parent, and no further tests run in the child.
            std::_Exit(refused.outcome() == Mellop::Platform::FileLock::Outcome::HeldElsewhere &&
                               refused.holder().pid == holder
                           ? 0
                           : 1);
        }
        // Starts as a value that does not count as a normal exit, so a wait that fails cannot pass
        // for success.
        int status = -1;
        ::waitpid(other, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the other process was refused, naming the holder";
    }
    // Released with its holder; the next holder clears what crashed saves left.
    Put(dir / "mellopData.qorb.tmp-4242-7", "half a save");
    LogCapture log;
    EXPECT_TRUE(SaveManager::LockSave(dir_.str()).held());
    // The half save is gone, while the lock file itself stays after the lock is released. No save
    // ran in this test, so taking the lock also made the folder.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"mellopData.qorb.lock"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
