// The mellop-save tool, run as players and testers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildTree.h"
#include "SaveFixtures.h"
#include "StreamBytes.h"
#include "content/ContentLoader.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveGraph.h"
#include "platform/FifoWatch.h"
#include "platform/FileLock.h"

using Mellop::Core::SaveFile;
using Mellop::Core::TrackDifficulty;
using Mellop::Test::StreamBytes;

namespace {

// Runs the built mellop-save through a shell and compares its exit status and its two output
// streams with what SaveFile and SaveGraph give inside the test process. A test puts a file in the
// fixture's temporary folder, as a valid save or as raw bytes, calls Tool with a command line, and
// then checks the returned ToolRun or reads the file back. The statuses expected are 0 for done, 1
// for trouble with the file and 2 for wrong usage. Each run overwrites the output files of the run
// before, so a ToolRun keeps copies of their text.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes exact, which the before and after comparison of a locked save needs.
// A file that cannot be opened reads as an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter file keeps no tail of the one before. The stream is a temporary
// that closes at the end of the statement, so the bytes are written out before the tool is
// started.
void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SaveTool : public ::testing::Test {
protected:
    // `timeout N` before the tool stops a run that would hang (status 124).
    ToolRun Tool(const std::string& arguments, const std::string& before = "") const {
        // The prefix is joined straight to the path of the tool, so it has to end in a space, as
        // "timeout 10 " does. The arguments also reach the shell as they stand, so a test quotes
        // what the shell would interpret, such as square brackets.
        const std::string tool = before + (Mellop::BuildTree::BuildDir() / "bin" / "mellop-save").string();
        const std::string out = (dir_.path() / "out.txt").string();
        const std::string err = (dir_.path() / "err.txt").string();
        const int raw = std::system((tool + " " + arguments + " > " + out + " 2> " + err).c_str());
        // std::system returns a wait status, not an exit code: exit 2 has to be unpacked with
        // WEXITSTATUS. A shell that did not exit normally gives -1, which no test expects.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Bytes(out), Bytes(err)};
    }

    std::string file() const { return (dir_.path() / "save.qorb").string(); }

    Mellop::Test::TempDir dir_{"save-tool"};
};

}  // namespace

TEST_F(SaveTool, DumpShowsEveryMemberWithItsType) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const ToolRun r = Tool("dump " + file());
    ASSERT_EQ(r.status, 0);
    // Parsing throws on text that is not JSON, so the status is asserted first to stop a failed
    // run with a clearer message.
    const auto j = nlohmann::json::parse(r.out);
    // A count of members, so a member added to the save or taken from it has to change this
    // number, and likewise the 19 below for a song.
    EXPECT_EQ(j.size(), 14u);
    EXPECT_EQ(j["coins"]["type"], "Int32");
    EXPECT_EQ(j["coins"]["value"], 1234);
    // 0.125 is a power of two, so it passes from float to decimal text and back without rounding
    // and can be compared exactly.
    EXPECT_EQ(j["latencyCompensation"]["value"], 0.125);
    EXPECT_TRUE(j["selectedIcon"]["value"].is_null());
    EXPECT_EQ(j["selectedSong"]["value"], "");
    // Three plain strings in braces make a JSON array, so this checks the order of the themes as
    // well as their names.
    EXPECT_EQ(j["unlockedThemeList"]["value"], nlohmann::json({"frog", "Catchable20", "space"}));
    ASSERT_EQ(j["songSaveData"]["value"].size(), 5u);
    EXPECT_EQ(j["songSaveData"]["value"][1].size(), 19u);
    EXPECT_EQ(j["songSaveData"]["value"][1]["selected"]["type"], "TrackDifficulty");
    // The dump gives an enum by its name; the graph command shows the number stored under value__
    // instead.
    EXPECT_EQ(j["songSaveData"]["value"][1]["selected"]["value"], "Comedy");
}

TEST_F(SaveTool, GraphPrintsTheRecordsOfAnyStream) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const ToolRun save = Tool("graph " + file());
    ASSERT_EQ(save.status, 0);
    EXPECT_NE(save.out.find("#1 ClassWithMembersAndTypes Mellop.Core.Save.PlayerSaveData (library 2)"),
              std::string::npos);
    EXPECT_NE(save.out.find("ClassWithId Mellop.Core.Save.SongSaveData"), std::string::npos);
    EXPECT_NE(save.out.find("value__: Int32 3"), std::string::npos);
    EXPECT_EQ(save.out.find("stream 1"), std::string::npos) << "one stream needs no heading";

    StreamBytes header;
    header.U8(0).I32(1).I32(-1).I32(1).I32(0);
    // The builder methods change the object they are called on, so the header is copied first;
    // otherwise these records would end up in the text stream below too. The bytes after it are
    // record 15, id 1, length 2, element type 8 (Int32), the values 7 and -8, and the end record
    // 11.
    const StreamBytes numbers = StreamBytes(header).U8(15).I32(1).I32(2).U8(8).I32(7).I32(-8).U8(11);
    const StreamBytes text = StreamBytes(header).U8(6).I32(1).Text("just text").U8(11);
    const std::vector<std::uint8_t> saveBytes = SaveFile::Encode(Mellop::Test::FullRecord());
    StreamBytes two;
    // Two complete streams back to back. Ranges are inclusive and count from the start of the
    // file: a save of N bytes is "0 to N-1" and the next stream starts at N. Object ids start
    // again in each stream, so both roots are #1.
    two.bytes = saveBytes;
    two.Add(numbers);
    const struct {
        const char* name;
        StreamBytes bytes;
        std::vector<std::string> shown;  // in this order
    } files[] = {
        {"an array root",
         numbers,
         {"#1 ArraySinglePrimitive Single of Int32, lengths 2", "[0] Int32 7", "[1] Int32 -8"}},
        {"a string root", text, {"#1 BinaryObjectString \"just text\""}},
        {"two streams",
         two,
         {"stream 1, bytes 0 to " + std::to_string(saveBytes.size() - 1) + ":",
          "#1 ClassWithMembersAndTypes Mellop.Core.Save.PlayerSaveData",
          "stream 2, bytes " + std::to_string(saveBytes.size()) + " to " +
              std::to_string(two.bytes.size() - 1) + ":",
          "#1 ArraySinglePrimitive Single of Int32, lengths 2"}},
    };
    for (const auto& f : files) {
        Put(file(), f.bytes.bytes);
        const ToolRun r = Tool("graph " + file());
        EXPECT_EQ(r.status, 0) << f.name << ": " << r.err;
        std::size_t at = 0;
        for (const std::string& line : f.shown) {
            // Each search starts where the last one matched, which is what enforces the order.
            // Once a piece is missing, `at` is npos and the pieces after it are reported missing
            // too, so the first message is the one to read.
            at = r.out.find(line, at);
            EXPECT_NE(at, std::string::npos) << f.name << ": no " << line << " in\n" << r.out;
        }
    }
}

TEST_F(SaveTool, EditChangesMembersAndWritesTheFileBack) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    // One edit for each kind of value: integer, string, null, bool, float, a list split at commas,
    // and members of a song found by its name. The single quotes keep the shell from taking the
    // brackets as a file pattern.
    const ToolRun r =
        Tool("edit " + file() +
             " coins=5 selectedIcon=frog selectedSong=null vibrationEnabled=true touchMultiplier=1.5"
             " unlockedThemeList=a,b 'songSaveData[jingle-bells].best=77'"
             " 'songSaveData[jingle-bells].selected=Normal'");
    ASSERT_EQ(r.status, 0);
    // Starts from the record that was written, so the comparison at the end also catches a member
    // that the edit should have left alone.
    auto expected = Mellop::Test::FullRecord();
    expected.coins = 5;
    expected.selectedIcon = "frog";
    expected.selectedSong = std::nullopt;
    expected.vibrationEnabled = true;
    expected.touchMultiplier = 1.5f;
    expected.unlockedThemeList = std::vector<std::string>{"a", "b"};
    (*expected.songSaveData)[1].best = 77;
    (*expected.songSaveData)[1].selected = TrackDifficulty::Normal;
    EXPECT_EQ(SaveFile::Read(file()), expected);
}

TEST_F(SaveTool, BadUsageChangesNothing) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    // Each bad edit follows the valid plays=1, so a tool that wrote changes as it went would be
    // caught. 99999999999 is beyond the 32-bit limit of 2147483647, and the last case has no
    // equals sign.
    for (const char* edit :
         {"coins=lots", "coins=99999999999", "nosuch=1", "shownRating=yes", "touchMultiplier=nan",
          "'songSaveData[nosong].best=1'", "'songSaveData[canon].selected=Impossible'", "coins"}) {
        EXPECT_EQ(Tool("edit " + file() + " plays=1 " + edit).status, 2) << edit;
    }
    // One check after the loop is enough, as no later run would put the record back.
    EXPECT_EQ(SaveFile::Read(file()), Mellop::Test::FullRecord());
    EXPECT_EQ(Tool("frobnicate " + file()).status, 2);
    EXPECT_EQ(Tool("").status, 2);
    EXPECT_EQ(Tool("dump").status, 2);
    EXPECT_EQ(Tool("dump " + file() + " more").status, 2);
}

TEST_F(SaveTool, EachFailureIsOneLineSayingWhatIsWrong) {
    const std::string missing = (dir_.path() / "missing.qorb").string();
    const std::string folder = dir_.path().string();
    const std::string broken = (dir_.path() / "broken.qorb").string();
    Put(broken, {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'r', 'e', 'a', 'm'});
    // Sixteen million one-byte null records: a gigabyte of array slots, were each kept.
    const std::string nulls = (dir_.path() / "nulls.qorb").string();
    // 16 << 20 is 16777216 bytes, sixteen times the 1048576 that dump accepts. So dump refuses the
    // file for its size, while graph, which takes larger files, has to stop at its limit on
    // memory.
    Put(nulls, Mellop::Test::NullRecordStream(std::size_t{16} << 20).bytes);
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const struct {
        std::string arguments;
        int status;
        std::string says;
    } failures[] = {
        {"dump " + missing, 1, missing + ": no such file"},
        {"graph " + missing, 1, missing + ": no such file"},
        {"edit " + missing + " coins=1", 1, missing + ": no such file"},
        {"dump " + folder, 1, "cannot read " + folder + ": Is a directory"},
        {"graph " + folder, 1, "cannot read " + folder + ": Is a directory"},
        {"edit " + folder + " coins=1", 1, "cannot read " + folder + ": Is a directory"},
        {"dump " + broken, 1, broken + " is not a save: the stream does not start with a header record"},
        {"graph " + broken, 1, broken + ": the stream does not start with a header record"},
        {"edit " + broken + " coins=1", 1, broken + " is not a save"},
        {"dump " + nulls, 1, nulls + " holds more than 1048576 bytes, more than any save"},
        {"graph " + nulls, 1, "bytes of memory, the most for 16777216 bytes of input"},
        {"new " + file(), 1, file() + " exists already; add --force to replace it"},
        {"new " + missing + " " + folder, 1, "no content at " + folder},
        {"frobnicate " + file(), 2, "unknown command frobnicate"},
        {"edit " + file() + " coins=lots", 2, "\"lots\" is not a 32-bit integer"},
    };
    for (const auto& f : failures) {
        const ToolRun r = Tool(f.arguments);
        EXPECT_EQ(r.status, f.status) << f.arguments;
        EXPECT_TRUE(r.err.starts_with("mellop-save: ")) << f.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(f.says), std::string::npos) << f.arguments << ": " << r.err;
        // Exactly one newline means the message neither spreads over several lines nor lacks its
        // line end. Stdout must stay empty too, so a script never takes half an answer for a whole
        // one.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << f.arguments << ": " << r.err;
        EXPECT_EQ(r.out, "") << f.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "new wrote nothing without content";
    EXPECT_EQ(SaveFile::Read(file()), Mellop::Test::FullRecord());
}

TEST_F(SaveTool, BytesAfterTheStreamAreCountedAndTheSaveStillReads) {
    std::vector<std::uint8_t> bytes = SaveFile::Encode(Mellop::Test::FullRecord());
    const std::size_t streamBytes = bytes.size();
    // A stream starts with record type 0, so a run of 0x2A cannot be read as a second one.
    bytes.insert(bytes.end(), 200, 0x2A);
    Put(file(), bytes);
    const ToolRun graph = Tool("graph " + file());
    EXPECT_EQ(graph.status, 0) << graph.err;
    EXPECT_EQ(graph.err, "");
    // A lone stream gets its heading here because bytes follow it. If the save took 1000 bytes,
    // the output would say "bytes 0 to 999" for the stream and "200 bytes after them, 1000 to
    // 1199" for the rest.
    EXPECT_NE(graph.out.find("stream 1, bytes 0 to " + std::to_string(streamBytes - 1) + ":"),
              std::string::npos);
    EXPECT_NE(graph.out.find("#1 ClassWithMembersAndTypes Mellop.Core.Save.PlayerSaveData"),
              std::string::npos);
    EXPECT_NE(graph.out.find("200 bytes after them, " + std::to_string(streamBytes) + " to " +
                             std::to_string(bytes.size() - 1) + ", are not a stream"),
              std::string::npos)
        << graph.out;
    const ToolRun dump = Tool("dump " + file());
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(nlohmann::json::parse(dump.out)["coins"]["value"], 1234) << dump.out;
    // A file that is no stream at all is still refused.
    Put(file(), std::vector<std::uint8_t>(200, 0x2A));
    EXPECT_EQ(Tool("graph " + file()).status, 1);
}

TEST_F(SaveTool, AFifoIsRefusedAtOnce) {
    const std::string fifo = (dir_.path() / "fifo.qorb").string();
    const Mellop::Test::FifoWatch watch(fifo);
    ASSERT_TRUE(watch.made());
    for (const std::string& command : {"dump " + fifo, "graph " + fifo, "edit " + fifo + " coins=1"}) {
        // Opening a FIFO to read waits for a writer, so a tool that did not check the file type
        // would hang; the time limit turns that into status 124.
        const ToolRun r = Tool(command, "timeout 10 ");
        EXPECT_EQ(r.status, 1) << command << " (124: it waited on the FIFO)";
        EXPECT_EQ(r.err, "mellop-save: cannot read " + fifo + ": not a regular file (a FIFO)\n") << command;
    }
    // A write replaces the file whole, so a regular file at this path would mean that edit had
    // written over the FIFO.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(SaveTool, HelpListsTheCommandsTheKeysOfEditAndTheExitStatuses) {
    for (const char* help : {"help", "--help"}) {
        const ToolRun r = Tool(help);
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_EQ(r.err, "") << help;
        for (const char* word :
             {"dump FILE", "graph FILE", "edit FILE KEY=VALUE", "new FILE [CONTENT] [--force]",
              "songSaveData[NAME].MEMBER", "Exit status", "0  done", "1  the file", "2  wrong usage"}) {
            EXPECT_NE(r.out.find(word), std::string::npos) << help << ": " << word;
        }
        // Every member of the save and of a song, as the file declares them.
        const Mellop::Core::Nrbf::Graph g = Mellop::Core::SaveGraph::ToGraph(Mellop::Test::FullRecord());
        // The names come from the layouts that the save writer itself builds, so a new member
        // fails this test until the help text lists it.
        for (const Mellop::Core::Nrbf::ClassLayout& layout : g.layouts) {
            if (layout.name == Mellop::Core::SaveGraph::playerClass ||
                layout.name == Mellop::Core::SaveGraph::songClass) {
                for (const std::string& name : layout.memberNames) {
                    // The leading space keeps a name from matching the end of a longer word.
                    EXPECT_NE(r.out.find(" " + name), std::string::npos) << help << ": " << name;
                }
            }
        }
    }
}

TEST_F(SaveTool, EditRefusesASaveThatARunningGameHolds) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const std::string before = Bytes(file());
    // Kept in a named variable so that the lock lives through the tool's run. This process plays
    // the game, hence Holder::Self() in the message expected below.
    const Mellop::Platform::FileLock game = SaveFile::Lock(file());
    ASSERT_TRUE(game.held());
    const ToolRun r = Tool("edit " + file() + " coins=5");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "mellop-save: " +
                         SaveFile::LockedMessage(file(), Mellop::Platform::FileLock::Holder::Self()) + "\n");
    EXPECT_EQ(Bytes(file()), before);
}

TEST_F(SaveTool, NewWritesTheFreshSaveOfTheContentAndReplacesAFileOnlyWhenForced) {
    const ToolRun r = Tool("new " + file());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = SaveFile::Read(file());
    ASSERT_TRUE(d.has_value());
    Mellop::Core::ContentLoader content(Mellop::BuildTree::BuildDir() / "content");
    const auto registry = content.LoadMasterManager();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(d->songSaveData.has_value());
    // Asserted, because the loop below indexes both lists with one counter. Songs must come in the
    // order of the content's tracks, with exactly one of them unlocked.
    ASSERT_EQ(d->songSaveData->size(), registry->gameData.tracks.size());
    int owned = 0;
    for (std::size_t i = 0; i < d->songSaveData->size(); ++i) {
        EXPECT_EQ((*d->songSaveData)[i].name, registry->gameData.tracks[i].assetName);
        owned += (*d->songSaveData)[i].unlocked ? 1 : 0;
    }
    EXPECT_EQ(owned, 1);
    ASSERT_TRUE(d->unlockedThemeList.has_value());
    EXPECT_EQ(d->unlockedThemeList->size(), 2u);
    EXPECT_EQ(d->unlockedThemeList->back(), "Catchable20");
    EXPECT_EQ(d->touchMultiplier, -1.0f);  // settled by the game at its next start

    // The full record has 1234 coins and a fresh save has 0, so the coins tell at the end whether
    // --force really replaced the file.
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    EXPECT_EQ(Tool("new " + file()).status, 1);
    EXPECT_EQ(SaveFile::Read(file()), Mellop::Test::FullRecord());
    EXPECT_EQ(Tool("new " + file() + " --force").status, 0);
    const auto replaced = SaveFile::Read(file());
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->coins, 0);
}
