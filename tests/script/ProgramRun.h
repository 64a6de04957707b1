#pragma once
// Runs the desktop program as a developer starts it (`mellop --script FILE ...`), for the tests of
// scripted runs: the program is the one CMake built (its path is given at configure time), the
// scripts are the source tree's.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Mellop::Tests {

inline const std::filesystem::path Program = MELLOP_PROGRAM;
inline const std::filesystem::path Scripts = MELLOP_TEST_SCRIPTS;

// A folder of the test's own, removed with it.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        // Named after the test and the process, so that tests run side by side never share one.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        path = std::filesystem::temp_directory_path() /
               ("mellop-script-test-" + test + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    // The JSON objects printed on lines of their own.
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> states;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.front() == '{') {
                states.push_back(nlohmann::json::parse(line));
            }
        }
        return states;
    }
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Outcome RunProgram(const std::string& arguments, const std::filesystem::path& folder) {
    const std::filesystem::path err = folder / "stderr.txt";
    std::string command = "'";  // built piece by piece: GCC 12 warns of a false overlap otherwise
    command += Program.string() + "' " + arguments + " 2> '" + err.string() + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        outcome.out += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadText(err);
    return outcome;
}

// Makes a fresh save at `save` with the save tool, as a player's first start would, and applies
// `edits` (the tool's KEY=VALUE words) to it; false when the tool failed.
inline bool MakeSave(const std::filesystem::path& save, const std::string& edits = {}) {
    std::filesystem::create_directories(save.parent_path());
    // Each command is built piece by piece: GCC 12 warns of a false overlap otherwise.
    auto run = [&](const char* command, const std::string& words) {
        std::string line = "'";
        line += MELLOP_SAVE_TOOL;
        line += "' ";
        line += command;
        line += " '";
        line += save.string();
        line += "' ";
        line += words;
        line += " > /dev/null";
        return std::system(line.c_str()) == 0;
    };
    return run("new", "") && (edits.empty() || run("edit", edits));
}

inline std::filesystem::path WriteScript(const std::filesystem::path& folder, const std::string& text) {
    const std::filesystem::path file = folder / "test.mellop";
    std::ofstream(file) << text;
    return file;
}

}  // namespace Mellop::Tests
