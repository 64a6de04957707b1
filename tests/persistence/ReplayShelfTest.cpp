// The replays folder: after many games it holds the last 20 and the best of each song and
// difficulty, and nothing else of its own; a write that fails leaves it as it was, and files that
// are not replays of ours are left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "SaveFixtures.h"
#include "persistence/ReplayFile.h"
#include "persistence/ReplayShelf.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace Mellop::Core {
namespace {

Replay Game(const std::string& song, TrackDifficulty difficulty, int score) {
    Replay r;
    r.header.song = song;
    r.header.difficulty = difficulty;
    r.header.result.score = score;
    r.frames.resize(3);
    return r;
}

class FullDisk : public Platform::FileReplacer {
protected:
    bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) const override {
        FileReplacer::WriteAll(fd, bytes.first(bytes.size() / 2), error);
        error = "no space left on device";
        return false;
    }
};

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ReplayShelf, KeepsTheLastTwentyAndTheBestOfEachSongAndDifficulty) {
    Mellop::Test::TempDir dir("replay-shelf");
    const Platform::FileReplacer writer;
    const Platform::FileReader reader;
    ReplayShelf shelf(dir.path() / "Replays", writer, reader);
    // 30 games: game n (1-based) on song n % 3 and Easy or Hard by n % 2, scoring 100 - n, but
    // game 4 scores 500 (the best of its song and difficulty, long out of the last 20).
    for (int n = 1; n <= 30; ++n) {
        const std::string song = "song-" + std::to_string(n % 3);
        const TrackDifficulty difficulty = n % 2 == 0 ? TrackDifficulty::Easy : TrackDifficulty::Hard;
        ASSERT_TRUE(shelf.Keep(Game(song, difficulty, n == 4 ? 500 : 100 - n)));
    }
    std::set<std::int64_t> kept;
    for (const ReplayShelf::Entry& e : shelf.List()) {
        kept.insert(e.number);
    }
    // The last 20 (11 to 30), game 4, and the best (the first, scoring highest) of the other five
    // song and difficulty pairs: games 1, 2, 3, 5 and 6 (game 4 is the best of its own pair).
    std::set<std::int64_t> expected = {1, 2, 3, 4, 5, 6};
    for (int n = 11; n <= 30; ++n) {
        expected.insert(n);
    }
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(Names(shelf.folder()).size(), expected.size());
    const std::optional<ReplayShelf::Entry> best = shelf.Best("song-1", TrackDifficulty::Easy);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->number, 4);
    EXPECT_EQ(best->header.result.score, 500);
    EXPECT_EQ(shelf.Latest()->number, 30);
    EXPECT_FALSE(shelf.Best("song-1", TrackDifficulty::Comedy));
}

TEST(ReplayShelf, AFailedWriteLeavesTheFolderAsItWas) {
    Mellop::Test::TempDir dir("replay-shelf-full");
    const Platform::FileReplacer writer;
    const FullDisk full;
    const Platform::FileReader reader;
    ReplayShelf shelf(dir.path() / "Replays", writer, reader);
    for (int n = 0; n < ReplayShelf::KeptRecent; ++n) {
        ASSERT_TRUE(shelf.Keep(Game("a", TrackDifficulty::Normal, n)));
    }
    const std::set<std::string> before = Names(shelf.folder());
    ReplayShelf fullShelf(shelf.folder(), full, reader);
    Platform::LogCapture log;
    EXPECT_FALSE(fullShelf.Keep(Game("a", TrackDifficulty::Normal, 1000)));
    EXPECT_EQ(Names(shelf.folder()), before);
    EXPECT_EQ(log.Count("The replay was not kept: "), 1);
}

TEST(ReplayShelf, OtherFilesAreLeftAloneAndABrokenReplayIsNotTakenForOne) {
    Mellop::Test::TempDir dir("replay-shelf-other");
    const Platform::FileReplacer writer;
    const Platform::FileReader reader;
    const std::filesystem::path folder = dir.path() / "Replays";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(folder / "replay-00000007.mreplay") << "not a replay at all";
    ReplayShelf shelf(folder, writer, reader);
    const std::optional<std::filesystem::path> written = shelf.Keep(Game("a", TrackDifficulty::Normal, 1));
    ASSERT_TRUE(written);
    // Numbered past the broken one, which is neither listed nor removed.
    EXPECT_EQ(written->filename(), "replay-00000008.mreplay");
    EXPECT_EQ(shelf.List().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "replay-00000007.mreplay"));
    Platform::LogCapture log;
    EXPECT_FALSE(shelf.Load(folder / "replay-00000007.mreplay"));
    EXPECT_EQ(log.Count("cannot be played: it is not a Mellop replay"), 1);
}

}  // namespace
}  // namespace Mellop::Core
