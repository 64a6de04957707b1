// Two processes writing the same save at once (a second copy of the game, the save tool): each
// write replaces the file whole, so a reader at any moment finds a save that decodes and holds
// one of the values written, and a writer whose save fails leaves the other's alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SaveFixtures.h"
#include "persistence/SaveFile.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using Mellop::Core::SaveFile;
using Mellop::Core::Save::PlayerSaveData;

namespace {

// Every other save of this writer fails at its last step, as a crash or a full disk would.
class EveryOtherRenameFails : public Mellop::Platform::FileReplacer {
protected:
    bool Rename(const fs::path& from, const fs::path& to, std::string& error) const override {
        failNext_ = !failNext_;
        if (!failNext_) {
            error = "the rename was interrupted";
            return false;
        }
        return FileReplacer::Rename(from, to, error);
    }

private:
    mutable bool failNext_ = false;
};

constexpr int writesEach = 300;
constexpr int firstCoinsOfA = 1;
constexpr int firstCoinsOfB = 100001;

// Runs the writes in a child process; its exit status is the number of writes that failed.
pid_t StartWriter(const fs::path& file, int firstCoins, const Mellop::Platform::FileReplacer& replacer) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    PlayerSaveData d = Mellop::Test::FullRecord();
    int failed = 0;
    for (int i = 0; i < writesEach; ++i) {
        d.coins = firstCoins + i;
        failed += SaveFile::Write(file, d, replacer) ? 0 : 1;
    }
    std::_Exit(failed);
}

// A writer's exit status once it has ended, or none while it runs.
struct Writer {
    pid_t pid;
    std::optional<int> failures;

    bool Running() {
        int status = 0;
        if (!failures && ::waitpid(pid, &status, WNOHANG) == pid) {
            failures = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !failures;
    }
};

}  // namespace

TEST(SaveWriters, TwoProcessesWritingOneSaveAlwaysLeaveAWholeSaveOfOneOfTheirValues) {
    Mellop::Platform::Log::SetEchoToStderr(false);
    const Mellop::Test::TempDir dir("save-writers");
    const fs::path file = dir.path() / "save.qorb";
    PlayerSaveData first = Mellop::Test::FullRecord();
    first.coins = 0;
    ASSERT_TRUE(SaveFile::Write(file, first));
    std::set<int> written = {first.coins};
    for (int i = 0; i < writesEach; ++i) {
        written.insert(firstCoinsOfA + i);
        written.insert(firstCoinsOfB + i);
    }

    const Mellop::Platform::FileReplacer plain;
    const EveryOtherRenameFails failing;
    Writer a{StartWriter(file, firstCoinsOfA, plain), std::nullopt};
    Writer b{StartWriter(file, firstCoinsOfB, failing), std::nullopt};
    int reads = 0;
    int badReads = 0;
    std::string firstBad;
    // Reads while they write, until both are done.
    while (a.Running() | b.Running()) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        std::string error;
        const auto d = SaveFile::TryDecode(bytes, error);
        ++reads;
        if (!d || !written.contains(d->coins)) {
            ++badReads;
            firstBad = d ? "coins " + std::to_string(d->coins) : error;
        }
    }
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads; the first: " << firstBad;
    EXPECT_EQ(a.failures, 0) << "the other's failures never fail this writer's saves";
    EXPECT_EQ(b.failures, writesEach / 2);
    const auto last = SaveFile::Read(file);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(written.contains(last->coins)) << last->coins;
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
        left.push_back(e.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"save.qorb"}) << "no temporary file is left behind";
    Mellop::Platform::Log::SetEchoToStderr(true);
}
