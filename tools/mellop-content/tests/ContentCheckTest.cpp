// Runs mellop-content on copies of the built content: a copy with a few records, note texts and
// clips broken fails with one line per break naming the file, the field and what is wrong; the
// sheet draws every theme.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "AudioBuffer.h"
#include "BuildTree.h"
#include "OggFile.h"
#include "platform/PngFile.h"

namespace fs = std::filesystem;
using Mellop::BuildTree::BuildDir;
using nlohmann::json;

namespace {

// Result of one finished run of the tool. A status of -1 means the program could not be started or
// did not exit by itself, so it cannot be confused with a real exit code.
struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr together
    std::vector<std::string> lines;
};

// Runs the built tool through the shell and waits for it to end. The arguments go into the command
// line as they are, so a path with a space in it would arrive as two words. The 2>&1 at the end
// merges stderr into the one pipe that popen reads.
ProgramRun Program(const std::string& arguments) {
    ProgramRun run;
    const std::string command = (BuildDir() / "bin" / "mellop-content").string() + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    // A line longer than the buffer arrives in several pieces. They are joined in output first and
    // split into lines only after the program ends, so a long message still counts as one line.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    // pclose waits for the program and returns a wait status, not the exit code. WEXITSTATUS is
    // only meaningful after a normal exit, which WIFEXITED tests.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

// The check's problem lines are exactly these: each one begins one line, once, and no other
// problem is reported (notes and the summary line aside).
void ExpectProblems(const ProgramRun& run, const std::vector<std::string>& expected) {
    int problems = 0;
    for (const std::string& line : run.lines) {
        problems += line.starts_with("note: ") || line.starts_with("mellop-content check: ") ? 0 : 1;
    }
    for (const std::string& text : expected) {
        int found = 0;
        for (const std::string& line : run.lines) {
            found += line.starts_with(text) ? 1 : 0;
        }
        EXPECT_EQ(found, 1) << text << "\nin:\n" << run.output;
    }
    EXPECT_EQ(problems, static_cast<int>(expected.size())) << run.output;
}

// A copy of the built content root in a folder of its own, removed afterwards.
class ContentCopy : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("mellop-content-check-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id has to go first, because
        // fs::copy without an overwrite option fails on files that exist.
        fs::remove_all(root_);
        fs::copy(BuildDir() / "content", root_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Reads a JSON file of the copy, lets `change` edit it and writes it back.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json record;
        {
            // The inner scope closes the input file before the same path is opened for writing
            // below.
            std::ifstream in(root_ / file);
            record = json::parse(in);
        }
        change(record);
        // The temporary stream is flushed and closed at the end of this statement, so the tool
        // started later reads the whole file.
        std::ofstream(root_ / file) << record.dump(2);
    }

    fs::path root_;
};

}  // namespace

TEST_F(ContentCopy, ABrokenCopyFailsWithOneLinePerBreakNamingFileFieldAndFault) {
    Edit("songs/ode-to-joy.json", [](json& r) { r["pitchListHard"].erase(r["pitchListHard"].size() - 1); });
    Edit("themes/Frog.json", [](json& r) { r["catchableBody"] = "themes/Frog/nowhere.svg"; });
    Edit("themes/Cat.json", [](json& r) { r["catcherBodee"] = "themes/Cat/catcher.svg"; });
    Edit("config/sequences/sakura-sequence.json", [](json& r) { r["section3"] = json::array(); });
    Edit("config/sequences/ode-to-joy-sequence.json",
         [](json& r) { r["section2"][0]["sequence"] = json::array(); });
    // Two lanes on one edge, the last turned over by the next sequence's mirror; a phrase ending on
    // the edge the next one starts opposite.
    Edit("config/sequences/can-can-sequence.json", [](json& r) {
        r["section3"][0]["sequence"] = {"C", "RR", "R", "C", "L", "L", "LL", "LL"};
        r["section1"][1]["sequence"] = {"R", "RR", "R", "RR", "C", "RR"};
    });
    Edit("config/GameData.json", [](json& r) { r["starRatings"] = {0.1, 0.3, 0.6, 0.9}; });
    Edit("sounds/AudioReferences.json", [](json& r) {
        auto& flips = r["flipCatches"];
        flips.erase(flips.begin() + 3, flips.end());
    });
    Edit("songs/twinkle-twinkle/melody.json", [](json& r) { r["tracks"][0]["notes"][0]["time"] = 1.0; });
    Edit("config/Particles.json", [](json& r) { r.erase("PerfectConfetti"); });
    // A piece without its art, one with two behaviours, pieces for a theme there is not, and a
    // backdrop piece grown so big that its sway would flash a quarter of the screen.
    Edit("config/Decorations.json", [](json& r) {
        auto& themes = r["themes"];
        themes[0]["pieces"][1]["sprite"] = "art/decor/nowhere.svg";
        themes[3]["pieces"][0]["pulseDancer"] = json::object();
        themes.push_back({{"theme", "Nowhere"}, {"pieces", json::array()}});
        themes[8]["pieces"][0]["scale"] = {12, 12};
    });
    // A stem that is not a round long, a menu layer that is missing, an effect at full scale.
    fs::copy_file(root_ / "sounds/coin-1.ogg", root_ / "songs/fur-elise/strings.ogg",
                  fs::copy_options::overwrite_existing);
    fs::remove(root_ / "songs/korobeiniki/menu-bg.ogg");
    Mellop::Render::AudioBuffer square;
    square.Resize(12000);
    for (std::size_t i = 0; i < square.left.size(); ++i) {
        square.left[i] = square.right[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
    }
    Mellop::Render::OggFile::Write((root_ / "sounds/coin-2.ogg").string(), square);

    const ProgramRun run = Program("check " + root_.string());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<std::string> expected = {
        "songs/ode-to-joy.json: pitchListHard: has 3 entries, pitchList has 4",
        "themes/Frog.json: catchableBody: names a missing file \"themes/Frog/nowhere.svg\"",
        "themes/Cat.json: catcherBodee: unknown field",
        "config/sequences/sakura-sequence.json: difficultyOrder[6]: names sectionThree, but section3 has no "
        "lane sequence",
        "config/sequences/ode-to-joy-sequence.json: section2[0].sequence: is empty",
        "config/sequences/can-can-sequence.json: section3[0].sequence: lanes LL and LL (7 and 8) can fall on "
        "opposite edges 0.208 s apart, the last one mirrored by the next sequence; edge to edge needs 0.400 "
        "s",
        "config/sequences/can-can-sequence.json: section1[1].sequence: its last lane RR and the first of "
        "section2[0], LL, can fall on opposite edges 0.208 s apart",
        "config/GameData.json: starRatings: has 4 entries",
        "config/Particles.json: PerfectConfetti: missing: the game shows no such burst",
        "sounds/AudioReferences.json: flipCatches: has 3 clips",
        "songs/twinkle-twinkle/melody.json: tracks[0].notes[0].time: the first note at 1.000 s must come "
        "after "
        "1.800 s",
        "songs/fur-elise.json: stems[2].clip: \"songs/fur-elise/strings.ogg\" lasts 0.",
        "songs/korobeiniki.json: menuBGLoop: \"songs/korobeiniki/menu-bg.ogg\" cannot be read",
        "sounds/AudioReferences.json: coinSounds[1]: \"sounds/coin-2.ogg\" peaks at",
        "config/Decorations.json: themes[0].pieces[1].sprite: names a missing file \"art/decor/nowhere.svg\"",
        "config/Decorations.json: themes[3].pieces[0]: has 2 behaviours",
        "config/Decorations.json: themes[12].theme: \"Nowhere\" is not a theme of the game data",
        "config/Decorations.json: themes[8]: its moving pieces and dividers reach",
    };
    ExpectProblems(run, expected);
    EXPECT_NE(run.output.find(std::to_string(expected.size()) + " problems"), std::string::npos)
        << run.output;
}

TEST_F(ContentCopy, PicturesTheFontAndTranslationsTheGameCannotUseAreOneLineEach) {
    // A theme's picture that is not one; one whose view box alone would take 40 GB to rasterise;
    // a table that is not JSON and one that is not an object; the font gone.
    std::ofstream(root_ / "themes/Frog/mini.svg") << "<html>not a picture</html>";
    std::ofstream(root_ / "themes/Cat/catcher.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100000 100000\"><rect width=\"10\" "
           "height=\"10\"/></svg>";
    std::ofstream(root_ / "localization/de.json") << "{\"Locked\": \"Gesperrt\",";
    std::ofstream(root_ / "localization/fr.json") << "[\"Verrouillé\"]";
    fs::remove(root_ / "fonts/Comfortaa-Bold.ttf");

    const ProgramRun run = Program("check " + root_.string());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<std::string> expected = {
        "themes/Frog/mini.svg: cannot be drawn",
        "themes/Cat/catcher.svg: cannot be drawn (Sprite themes/Cat/catcher.svg is larger than the view can "
        "show",
        "localization/de.json: cannot be used",
        "localization/fr.json: cannot be used",
        "fonts/Comfortaa-Bold.ttf: is missing",
    };
    ExpectProblems(run, expected);
}

TEST_F(ContentCopy, WithoutItsRegistryNothingLoadsAndTheCheckSaysSo) {
    // The file is removed, not damaged, so the check has to fail with a message of its own before
    // it can look at any record.
    fs::remove(root_ / "config/MasterManager.json");
    const ProgramRun run = Program("check " + root_.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("config/MasterManager.json: file missing or unreadable"), std::string::npos)
        << run.output;
}

TEST(ContentSheet, DrawsEveryThemeOnItsPlayfieldColour) {
    const fs::path png = fs::temp_directory_path() / ("mellop-sheet-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = Program("sheet " + png.string() + " " + (BuildDir() / "content").string());
    // The steps below need the picture, so a failed run stops the test here and shows the tool's
    // output.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto image = Mellop::Platform::PngFile::Load(png);
    // Removed right after loading, so the file is gone even when the next assertion stops the
    // test.
    fs::remove(png);
    ASSERT_TRUE(image.has_value());
    json gameData;
    std::ifstream(BuildDir() / "content/config/GameData.json") >> gameData;
    // The expected number of cells comes from the game data, so adding a theme there needs no
    // change here.
    const std::size_t themes = gameData["themes"].size();
    EXPECT_NE(run.output.find(std::to_string(themes) + " themes"), std::string::npos) << run.output;
    // Three cells a row; just inside the top-left corner of each cell is its theme's background.
    const int columns = 3;
    // Rounds up so that a last row only partly filled still counts: 12 themes give 14 / 3 = 4
    // rows, 13 give 15 / 3 = 5.
    const int rows = static_cast<int>((themes + columns - 1) / columns);
    const int cellWidth = image->width / columns;
    const int cellHeight = image->height / rows;
    for (std::size_t i = 0; i < themes; ++i) {
        json theme;
        std::ifstream(BuildDir() / "content/themes" / (gameData["themes"][i].get<std::string>() + ".json")) >>
            theme;
        const std::string colour = theme["backgroundColor"];
        // Reads two hex digits after the leading character of the colour: channel 0 takes
        // characters 1 and 2, channel 1 takes 3 and 4, channel 2 takes 5 and 6.
        const auto channel = [&](int at) { return std::stoi(colour.substr(1 + 2 * at, 2), nullptr, 16); };
        // Cells fill row by row, so theme 4 is in column 1 of row 1. The 12 pixels lead from the
        // cell's corner into its background.
        const auto pixel = image->At(static_cast<int>(i % columns) * cellWidth + 12,
                                     static_cast<int>(i / columns) * cellHeight + 12);
        // Adds the theme's name to a failure below, which would otherwise show only numbers.
        SCOPED_TRACE(theme["assetName"].get<std::string>());
        // Image channels run from 0 to 1 and are scaled to 0 to 255 here. The tolerance of 2
        // allows for rounding.
        EXPECT_NEAR(pixel.r * 255, channel(0), 2);
        EXPECT_NEAR(pixel.g * 255, channel(1), 2);
        EXPECT_NEAR(pixel.b * 255, channel(2), 2);
    }
}
