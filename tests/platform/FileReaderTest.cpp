/*
 * Lays out one temporary folder with entries of each kind, a FIFO among them, reads every path in
 * a table with the same 100-byte limit, and compares the outcome, the byte count and the reason
 * with what the table expects.
 */
#include "platform/FileReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FifoWatch.h"

using Mellop::Platform::FileReader;

TEST(FileReader, ReadsWholeFilesUpToTheLimitAndSaysWhatElseItFound) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("mellop-file-reader-" + std::to_string(::getpid()));
    // The process id keeps test runs at the same time apart; this clears what an earlier process
    // with the same id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    constexpr std::uintmax_t limit = 100;
    std::ofstream(dir / "empty");
    std::ofstream(dir / "full") << std::string(limit, 'x');
    std::ofstream(dir / "over") << std::string(limit + 1, 'x');
    // Made after the folder, which mkfifo needs, and kept alive through the loop so that its
    // thread can free a blocked read.
    const Mellop::Test::FifoWatch fifo(dir / "fifo");
    ASSERT_TRUE(fifo.made());
    const struct {
        std::filesystem::path file;
        FileReader::Outcome outcome;
        std::size_t bytes;
        const char* error;  // part of the reason
    } cases[] = {
        {dir / "missing", FileReader::Outcome::Missing, 0, ""},
        {dir / "empty", FileReader::Outcome::Read, 0, ""},
        {dir / "full", FileReader::Outcome::Read, limit, ""},
        {dir / "over", FileReader::Outcome::TooLarge, 0, "more than 100 bytes"},
        {dir / "folder", FileReader::Outcome::Failed, 0, "folder: Is a directory"},
        // A FIFO would wait for a writer, and a device may have no end: refused at once.
        {dir / "fifo", FileReader::Outcome::Failed, 0, "fifo: not a regular file (a FIFO)"},
        {"/dev/zero", FileReader::Outcome::Failed, 0, "/dev/zero: not a regular file (a device)"},
    };
    const FileReader reader;
    for (const auto& c : cases) {
        const FileReader::Result r = reader.ReadAll(c.file, limit);
        EXPECT_EQ(r.outcome, c.outcome) << c.file;
        EXPECT_EQ(r.bytes.size(), c.bytes) << c.file;
        // An empty expected text is found at position 0 of any string, so rows with "" accept
        // whatever reason is given.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.file << ": " << r.error;
    }
    EXPECT_FALSE(fifo.rescued()) << "the FIFO was waited on";
    std::filesystem::remove_all(dir);
}
