// The game's program on content with a broken clip: a copy of the built content beside a copy of
// the program (the game finds its content beside itself), one song's clips cut to half their
// length, as an interrupted download or copy leaves them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BuildTree.h"

namespace {

namespace fs = std::filesystem;

const fs::path Program = MELLOP_PROGRAM;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int LinesNaming(const std::string& text, const std::string& name) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        count += line.find(name) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The program and the content, the content's files linked but for the clips cut in half.
class BrokenClipProgram : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mellop-broken-clip-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "bin");
        fs::copy_file(Program, folder_ / "bin" / "mellop");
        const fs::path built = Mellop::BuildTree::BuildDir() / "content";
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            const fs::path copy = folder_ / "content" / fs::relative(entry.path(), built);
            if (entry.is_directory()) {
                fs::create_directories(copy);
            } else {
                fs::create_symlink(entry.path(), copy);
            }
        }
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Replaces the content's clip with its first half.
    fs::path CutInHalf(const std::string& clip) {
        const fs::path file = folder_ / "content" / clip;
        const std::string bytes = ReadBytes(file);
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        return file;
    }

    struct Outcome {
        int status = -1;
        std::vector<nlohmann::json> states;
        std::string log;
    };
    Outcome Run(const std::string& script) {
        const fs::path file = folder_ / "test.mellop";
        std::ofstream(file) << script;
        const fs::path err = folder_ / "stderr.txt";
        const std::string command = "'" + (folder_ / "bin" / "mellop").string() + "' --script '" +
                                    file.string() + "' --seed 3 --lang en 2> '" + err.string() + "'";
        Outcome outcome;
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            out += buffer.data();
        }
        const int status = pipe != nullptr ? pclose(pipe) : -1;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.front() == '{') {
                outcome.states.push_back(nlohmann::json::parse(line));
            }
        }
        outcome.log = ReadBytes(err);
        return outcome;
    }

    fs::path folder_;
};

TEST_F(BrokenClipProgram, AClipCutInHalfIsNamedOnceAndItsSongIsRefusedAtHome) {
    // The first song's: its menu loop plays at home, its base track is the game's clock.
    const fs::path menu = CutInHalf("songs/ode-to-joy/menu.ogg");
    const fs::path base = CutInHalf("songs/ode-to-joy/base.ogg");
    const Outcome run =
        Run("until screen Home 10\n"
            "wait 1\n"
            "state\n"
            "key Space\n"
            "wait 1\n"
            "state\n");
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_EQ(run.states.size(), 2u) << run.log;
    EXPECT_EQ(run.states[0]["song"], "ode-to-joy");
    EXPECT_EQ(LinesNaming(run.log, menu.string()), 1) << run.log;
    EXPECT_EQ(LinesNaming(run.log, base.string()), 1) << run.log;
    // Pressed, the start button starts nothing: the player stays at home, told why in the log.
    EXPECT_EQ(run.states[1]["screen"], "Home") << run.states[1].dump();
    EXPECT_EQ(run.states[1]["game"], "idle");
    EXPECT_EQ(LinesNaming(run.log, "Song \"ode-to-joy\" cannot start: its clip base.ogg could not be read"),
              1)
        << run.log;
}

}  // namespace
