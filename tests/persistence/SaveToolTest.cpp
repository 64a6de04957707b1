// The mellop-save tool, run as players and testers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BuildTree.h"
#include "SaveFixtures.h"
#include "persistence/SaveFile.h"
#include "platform/FileLock.h"

using Mellop::Core::SaveFile;
using Mellop::Core::TrackDifficulty;

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveTool : public ::testing::Test {
protected:
    ToolRun Tool(const std::string& arguments) const {
        const std::string tool = (Mellop::BuildTree::BuildDir() / "bin" / "mellop-save").string();
        const std::string out = (dir_.path() / "out.txt").string();
        const std::string err = (dir_.path() / "err.txt").string();
        const int raw = std::system((tool + " " + arguments + " > " + out + " 2> " + err).c_str());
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
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j.size(), 14u);
    EXPECT_EQ(j["coins"]["type"], "Int32");
    EXPECT_EQ(j["coins"]["value"], 1234);
    EXPECT_EQ(j["latencyCompensation"]["value"], 0.125);
    EXPECT_TRUE(j["selectedIcon"]["value"].is_null());
    EXPECT_EQ(j["selectedSong"]["value"], "");
    EXPECT_EQ(j["unlockedThemeList"]["value"], nlohmann::json({"frog", "Catchable20", "space"}));
    ASSERT_EQ(j["songSaveData"]["value"].size(), 5u);
    EXPECT_EQ(j["songSaveData"]["value"][1].size(), 19u);
    EXPECT_EQ(j["songSaveData"]["value"][1]["selected"]["type"], "TrackDifficulty");
    EXPECT_EQ(j["songSaveData"]["value"][1]["selected"]["value"], "Comedy");
}

TEST_F(SaveTool, GraphPrintsTheRecordsOfAnyStream) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const ToolRun r = Tool("graph " + file());
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("#1 ClassWithMembersAndTypes Mellop.Core.Save.PlayerSaveData (library 2)"),
              std::string::npos);
    EXPECT_NE(r.out.find("ClassWithId Mellop.Core.Save.SongSaveData"), std::string::npos);
    EXPECT_NE(r.out.find("value__: Int32 3"), std::string::npos);
}

TEST_F(SaveTool, EditChangesMembersAndWritesTheFileBack) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const ToolRun r =
        Tool("edit " + file() +
             " coins=5 selectedIcon=frog selectedSong=null vibrationEnabled=true touchMultiplier=1.5"
             " unlockedThemeList=a,b 'songSaveData[jingle-bells].best=77'"
             " 'songSaveData[jingle-bells].selected=Normal'");
    ASSERT_EQ(r.status, 0);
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

TEST_F(SaveTool, BadUsageAndBrokenFilesChangeNothing) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    for (const char* edit :
         {"coins=lots", "coins=99999999999", "nosuch=1", "shownRating=yes", "touchMultiplier=nan",
          "'songSaveData[nosong].best=1'", "'songSaveData[canon].selected=Impossible'", "coins"}) {
        EXPECT_EQ(Tool("edit " + file() + " plays=1 " + edit).status, 2) << edit;
    }
    EXPECT_EQ(SaveFile::Read(file()), Mellop::Test::FullRecord());
    EXPECT_EQ(Tool("frobnicate " + file()).status, 2);

    std::ofstream(file(), std::ios::trunc) << "not a stream";
    EXPECT_EQ(Tool("dump " + file()).status, 1);
    EXPECT_EQ(Tool("graph " + file()).status, 1);
    EXPECT_EQ(Tool("edit " + file() + " coins=1").status, 1);
}

TEST_F(SaveTool, EditRefusesASaveThatARunningGameHolds) {
    ASSERT_TRUE(SaveFile::Write(file(), Mellop::Test::FullRecord()));
    const std::string before = Bytes(file());
    const Mellop::Platform::FileLock game = SaveFile::Lock(file());
    ASSERT_TRUE(game.held());
    const ToolRun r = Tool("edit " + file() + " coins=5");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "mellop-save: " + SaveFile::LockedMessage(file()) + "\n");
    EXPECT_EQ(Bytes(file()), before);
}

TEST_F(SaveTool, NewWritesAFreshSaveForTheFixtureWithoutContent) {
    const ToolRun r = Tool("new " + file() + " " + (dir_.path() / "no-content").string());
    ASSERT_EQ(r.status, 0);
    const auto d = SaveFile::Read(file());
    ASSERT_TRUE(d.has_value());
    ASSERT_TRUE(d->songSaveData.has_value());
    EXPECT_EQ(d->songSaveData->size(), 3u);
    int owned = 0;
    for (const auto& s : *d->songSaveData) {
        owned += s.unlocked ? 1 : 0;
    }
    EXPECT_EQ(owned, 1);
    ASSERT_TRUE(d->unlockedThemeList.has_value());
    EXPECT_EQ(d->unlockedThemeList->size(), 2u);
    EXPECT_EQ(d->unlockedThemeList->back(), "Catchable20");
    EXPECT_EQ(d->touchMultiplier, -1.0f);  // settled by the game at its next start
}
