#pragma once
// Runs a script against the real game inside the test's own process (ScriptRunner), as the program
// would: its exit status, the state lines it printed and what it said on stderr.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "script/ScriptOptions.h"
#include "script/ScriptParser.h"
#include "script/ScriptRunner.h"

namespace Mellop::Tests {

struct ScriptRun {
    int status = -1;
    std::vector<nlohmann::json> states;
    std::string err;
};

// Parses `text` (a parse error fails the test) and runs it with `options`.
inline ScriptRun RunScript(const std::string& text, const Core::ScriptOptions& options) {
    const Core::ScriptParser::Result script = Core::ScriptParser::Parse(text);
    EXPECT_FALSE(script.error.has_value()) << script.error->Describe();
    std::ostringstream out;
    std::ostringstream err;
    ScriptRun run;
    {
        Core::ScriptRunner runner(options);
        run.status = runner.Run(script.commands, out, err);
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.states.push_back(nlohmann::json::parse(line));
    }
    run.err = err.str();
    return run;
}

}  // namespace Mellop::Tests
