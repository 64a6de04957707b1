#pragma once
// Reads a test script for the desktop program into commands, checking every line before anything
// runs: one command per line, in words as Platform::ScriptWords splits them (a `#` word begins a
// comment; JSON strings, arrays and objects may hold spaces); blank lines are skipped.
//
// The first bad line stops the reading with its line number and why: an unknown command, a wrong
// number of words, a number that is not one (or out of its range), an unknown key or bot style.
// README.md lists the commands.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScriptWords.h"
#include "script/ScriptCommand.h"

namespace Mellop::Core {

class ScriptParser {
public:
    struct Error {
        int line = 0;  // 0: the file as a whole (it could not be read)
        std::string message;
        // "line N: message", or the message alone for the whole file.
        std::string Describe() const;
    };
    struct Result {
        std::vector<ScriptCommand> commands;
        std::optional<Error> error;
    };

    static Result Parse(std::string_view text);
    static Result ParseFile(const std::filesystem::path& file);

private:
    // One line's command; the message of what is wrong with it otherwise.
    static std::optional<ScriptCommand> ParseLine(const std::vector<Platform::ScriptWords::Word>& words,
                                                  std::string& error);
};

}  // namespace Mellop::Core
