// The game services on a desktop: the local leaderboards file keeps the player's bests across
// starts, ranks them among the seeded rivals, and survives a bad file; the facade stores only real
// ranks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "BuildTree.h"
#include "platform/FifoWatch.h"
#include "platform/Log.h"
#include "services/AchievementCatalogue.h"
#include "services/CloudServices.h"
#include "services/LocalGameServices.h"

namespace Mellop::Core {
namespace {

namespace fs = std::filesystem;

// The file-backed tests open LocalGameServices on a path inside their own TempFolder with the
// seeded Rivals, then judge it through Query, the file on disk or the captured log. A second
// instance on the same path plays the next start, so whatever it knows must have come from the
// file. LogCapture is created before the services whose error lines are counted, because loading
// happens while they are constructed. CloudServices is tested over ScriptedServices instead, and
// the catalogue against the localization tables of the source tree.
class TempFolder {
public:
    TempFolder() {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folder.
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("mellop-services-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The gaps leave room for the player between the rivals: 6000 ranks second, 3000 third, and 20000
// first.
std::map<std::string, std::vector<RivalScore>> Rivals() {
    return {{"board", {{"Bibi", 9000}, {"Momo", 5000}, {"Ozzy", 1000}}}};
}

// The callback writes to locals of this function, so it has to run before LoadScores returns; the
// check on answered catches services that put it off. The default count of 5 has room for the
// three rivals and the player, so the player's row is not cut off.
LeaderboardScores Query(GameServices& services, const std::string& board, int count = 5) {
    LeaderboardScores out;
    bool answered = false;
    services.LoadScores(board, count, [&](const LeaderboardScores& s) {
        out = s;
        answered = true;
    });
    EXPECT_TRUE(answered);
    return out;
}

// The player's row of a board (none without one).
std::optional<LeaderboardEntry> PlayerEntry(const LeaderboardScores& scores) {
    for (const LeaderboardEntry& e : scores.top) {
        if (e.isPlayer) {
            return e;
        }
    }
    return std::nullopt;
}

TEST(LocalGameServices, EachBestKeepsWhatItWasMadeWithAcrossStarts) {
    TempFolder dir;
    const fs::path file = dir.path() / LocalGameServices::FileName;
    {
        // This instance is gone at the closing brace, so the next one opens the file with no other
        // alive on it.
        LocalGameServices services(file, Rivals());
        services.SubmitScore("board", 3000, InputKind::Keys);
        services.SubmitScore("board", 2000, InputKind::Gamepad);  // not a best: the keys' stays
        const std::optional<LeaderboardEntry> you = PlayerEntry(Query(services, "board"));
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(you.has_value());
        EXPECT_EQ(you->input, InputKind::Keys);
    }
    LocalGameServices again(file, Rivals());
    const std::optional<LeaderboardEntry> you = PlayerEntry(Query(again, "board"));
    ASSERT_TRUE(you.has_value());
    EXPECT_EQ(you->input, InputKind::Keys);
    // 7000 beats the stored 3000, so this time the input kind is replaced together with the score.
    again.SubmitScore("board", 7000, InputKind::Gamepad);
    EXPECT_EQ(PlayerEntry(Query(again, "board"))->input, InputKind::Gamepad);
}

TEST(LocalGameServices, AFileFromBeforeInputsWereKeptReadsItsBestsAsTouchAndABadInputSetsItAside) {
    TempFolder dir;
    const fs::path file = dir.path() / LocalGameServices::FileName;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // services read it.
    std::ofstream(file) << R"({"scores": {"board": 4000}, "achievements": []})";
    {
        LocalGameServices services(file, Rivals());
        const std::optional<LeaderboardEntry> you = PlayerEntry(Query(services, "board"));
        ASSERT_TRUE(you.has_value());
        EXPECT_EQ(you->score, 4000);
        EXPECT_EQ(you->input, InputKind::Touch);
    }
    // Opening truncates, so nothing of the earlier text stays. Score and achievements are the same
    // as before; the unknown input name alone makes the file unacceptable.
    std::ofstream(file) << R"({"scores": {"board": 4000}, "inputs": {"board": "feet"}, "achievements": []})";
    Platform::LogCapture log;
    LocalGameServices services(file, Rivals());
    // The valid 4000 is dropped along with the bad input: a file is taken whole or not at all, and
    // -1 means no best.
    EXPECT_EQ(services.BestScore("board"), -1);
    EXPECT_TRUE(fs::exists(dir.path() / (std::string(LocalGameServices::FileName) + ".unreadable")));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

TEST(LocalGameServices, AScoreReachesTheFileAndTheNextStartReadsTheRankBack) {
    TempFolder dir;
    const fs::path file = dir.path() / LocalGameServices::FileName;
    {
        LocalGameServices services(file, Rivals());
        EXPECT_EQ(Query(services, "board").playerRank, -1);
        services.SubmitScore("board", 6000);
        services.SubmitScore("board", 2000);  // not a best: the 6000 stays
        services.UnlockAchievement("Dink10");
    }
    std::ifstream in(file);
    // Parsing the file independently of the services checks the stored layout itself, which a
    // round trip through LocalGameServices could not.
    const nlohmann::json written = nlohmann::json::parse(in);
    EXPECT_EQ(written["scores"]["board"], 6000);
    EXPECT_EQ(written["achievements"], nlohmann::json::array({"Dink10"}));

    Platform::LogCapture log;
    LocalGameServices again(file, Rivals());
    // The order is 9000, 6000, 5000, 1000, so a count of 2 cuts the list right after the player.
    const LeaderboardScores s = Query(again, "board", 2);
    EXPECT_TRUE(s.success);
    EXPECT_EQ(s.playerRank, 2);
    EXPECT_EQ(s.playerScore, 6000);
    ASSERT_EQ(s.top.size(), 2u);
    EXPECT_EQ(s.top[0].name, "Bibi");
    EXPECT_TRUE(s.top[1].isPlayer);
    EXPECT_TRUE(again.IsUnlocked("Dink10"));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);

    again.SubmitScore("board", 9000);  // a tie with the first place takes it
    EXPECT_EQ(Query(again, "board").playerRank, 1);
    // A board with neither rivals nor a score still answers its query, just without a rank.
    EXPECT_EQ(Query(again, "unseeded").playerRank, -1);
}

TEST(LocalGameServices, ABadFileIsSetAsideWithOneLineAndTheGameGoesOn) {
    // One byte over the limit is the smallest file that must be refused for its size.
    const std::string huge(LocalGameServices::MaxFileBytes + 1, ' ');
    // From "scores not an object" to "no achievements", each text has a single fault in an
    // otherwise well-formed file, so one missing check shows up as one failing case.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"scores\": "},
        {"an array", "[1]"},
        {"scores not an object", R"({"scores": 3, "achievements": []})"},
        {"a score not a number", R"({"scores": {"board": "1"}, "achievements": []})"},
        {"a score outside 32 bits", R"({"scores": {"board": 1e20}, "achievements": []})"},
        {"a negative score", R"({"scores": {"board": -5}, "achievements": []})"},
        {"an achievement not a string", R"({"scores": {}, "achievements": [1]})"},
        {"no achievements", R"({"scores": {}})"},
        {"huge", huge},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TempFolder dir;
        const fs::path file = dir.path() / LocalGameServices::FileName;
        std::ofstream(file, std::ios::binary) << text;
        Platform::LogCapture log;
        LocalGameServices services(file, Rivals());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_TRUE(fs::exists(dir.path() / (std::string(LocalGameServices::FileName) + ".unreadable")));
        EXPECT_EQ(Query(services, "board").playerRank, -1);
        // Beats the top rival's 9000, which proves that the board still ranks and stores after the
        // bad load.
        services.SubmitScore("board", 20000);
        EXPECT_EQ(Query(services, "board").playerRank, 1);
        EXPECT_TRUE(fs::exists(file));
    }
}

TEST(LocalGameServices, WhatStandsInPlaceOfTheFileIsNamedAndTheLastThreeBadFilesAreKept) {
    TempFolder dir;
    const fs::path file = dir.path() / LocalGameServices::FileName;
    // Declared after dir and so destroyed before the folder is removed. It outlives its own case,
    // so the rescued() check covers the later ones too.
    std::optional<Mellop::Test::FifoWatch> fifo;
    const auto aside = [&](const char* suffix) {
        return dir.path() / (std::string(LocalGameServices::FileName) + ".unreadable" + suffix);
    };
    // The cases share one folder and their order matters: each leaves its file set aside, and the
    // checks after the loop expect the first to have been pushed out.
    const struct {
        const char* what;
        // Returns void because ASSERT_TRUE needs that; a failure inside leaves only the lambda,
        // not the test.
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_TRUE(fifo.emplace(file).made()); }, "not a regular file (a FIFO)"},
        {"a directory", [&] { fs::create_directory(file); }, file.string() + ": Is a directory"},
        {"a device", [&] { fs::create_symlink("/dev/null", file); }, "not a regular file (a device)"},
        {"not JSON", [&] { std::ofstream(file) << "{"; }, "is not a leaderboard file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is free again here, because the case before checked that its file had been
        // moved away.
        c.make();
        Platform::LogCapture log;
        LocalGameServices services(file, Rivals());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(c.says), 1) << log.Lines().front().text;
        EXPECT_EQ(log.Count("larger than"), 0);
        // symlink_status looks at the link itself, so a link left behind would be found even if
        // its target did not exist.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_FALSE(fifo && fifo->rescued()) << "the FIFO was waited on";
    }
    // The newest three: the FIFO went to make room for the others.
    EXPECT_TRUE(fs::is_regular_file(aside("")));
    // The suffix grows with age: the "{" file came last and has the bare name, the link to
    // /dev/null is .1 and the directory .2.
    EXPECT_TRUE(fs::is_symlink(aside(".1")));
    EXPECT_TRUE(fs::is_directory(aside(".2")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(aside(".3"))));
    std::vector<fs::path> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
        names.push_back(e.path().filename());
    }
    // Counting every entry also shows that loading alone writes no new leaderboard file.
    EXPECT_EQ(names.size(), 3u);
}

// Services whose queries answer as the test says.
class ScriptedServices : public GameServices {
public:
    // Used up from the front, one for each query. It must hold an answer whenever LoadScores is
    // called, since front() of an empty vector is undefined.
    std::vector<LeaderboardScores> answers;
    std::vector<std::string> queried;

    void SubmitScore(const std::string&, int, InputKind) override {}
    void UnlockAchievement(const std::string&) override {}
    void LoadScores(const std::string& board, int,
                    std::function<void(const LeaderboardScores&)> done) override {
        queried.push_back(board);
        // Copied before the erase, which would invalidate a reference into the vector.
        LeaderboardScores next = answers.front();
        answers.erase(answers.begin());
        done(next);
    }
    bool IsUnlocked(const std::string&) const override { return false; }
};

TEST(CloudServices, StoresOnlyRanksOfAnAnsweredQuery) {
    auto scripted = std::make_unique<ScriptedServices>();
    // Stays valid after the move below, which hands over the pointer and leaves the object where
    // it is; cloud then owns it.
    ScriptedServices& services = *scripted;
    CloudServices cloud;
    cloud.services = std::move(scripted);
    int raised = 0;
    cloud.OnRanksChanged.Add([&] { ++raised; });
    int rank = 0;
    EXPECT_FALSE(cloud.GetRank("board", rank));

    LeaderboardScores failed;
    failed.success = false;
    failed.playerRank = 3;  // a failed query's rank means nothing
    LeaderboardScores ranked;
    ranked.success = true;
    ranked.playerRank = 4;
    LeaderboardScores unranked;
    unranked.success = true;
    unranked.playerRank = -1;
    // Only the second answer may be stored: the first leaves no rank, the second sets 4, and the
    // last two must neither clear it nor raise the event again.
    services.answers = {failed, ranked, unranked, failed};
    for (int i = 0; i < 4; ++i) {
        cloud.LoadScores("board");
        if (i == 0) {
            EXPECT_FALSE(cloud.GetRank("board", rank));
        }
    }
    EXPECT_TRUE(cloud.GetRank("board", rank));
    EXPECT_EQ(rank, 4);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(services.queried.size(), 4u);
    cloud.LoadScores("");  // a song without a board asks nothing
    EXPECT_EQ(services.queried.size(), 4u);
}

TEST(AchievementCatalogue, EveryFixedKeyHasANameAndADescriptionInEachLanguage) {
    for (const char* language : {"en", "de"}) {
        std::ifstream in(BuildTree::SourceDir() / "content" / "localization" /
                         (std::string(language) + ".json"));
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const AchievementText& a : AchievementCatalogue::Fixed) {
            SCOPED_TRACE(std::string(language) + " " + std::string(a.key));
            for (std::string_view term : {a.name, a.description}) {
                // Has to come before the lookup below, because operator[] on a const JSON object
                // must not be given a missing key.
                ASSERT_TRUE(table.contains(std::string(term))) << term;
                EXPECT_FALSE(table[std::string(term)].get<std::string>().empty());
            }
        }
    }
    EXPECT_NE(AchievementCatalogue::Find("SecretSong"), nullptr);
    EXPECT_EQ(AchievementCatalogue::Find("Nothing"), nullptr);
}

}  // namespace
}  // namespace Mellop::Core
