#pragma once
// Splits one line of a line-by-line text language (test scripts) into words: words are separated
// by spaces or tabs; a word that begins with `#` begins a comment that runs to the end of the line;
// a word that begins with a double quote runs to its closing quote (a JSON string: spaces and
// escaped quotes inside), and one that begins with `[` or `{` runs to its closing bracket (a JSON
// array or object, strings inside included).
#include <string>
#include <string_view>
#include <vector>

namespace Mellop::Platform {

class ScriptWords {
public:
    struct Word {
        std::string text;  // as written (a quoted string keeps its quotes)
        bool quoted = false;
    };

    // The words of a line up to a comment; none, and why in `error`, when a string or a bracket is
    // left open.
    static std::vector<Word> Split(std::string_view line, std::string& error);
};

}  // namespace Mellop::Platform
