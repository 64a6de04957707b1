/*
 * Cuts a script line into words in one scan from left to right. Split looks at the first character
 * of a word to choose how its end is found; the two helpers carry it over strings and brackets, so
 * that blanks inside do not cut the word, and their npos becomes an error with an empty list.
 */
#include "platform/ScriptWords.h"

namespace Mellop::Platform {
namespace {

bool IsSpace(char c) {
    // The carriage return counts as a blank, so a line that kept its CRLF ending leaves no stray
    // character on the last word.
    return c == ' ' || c == '\t' || c == '\r';
}

// Where the JSON string that opens at `begin` ends (one past its closing quote), or npos.
std::size_t StringEnd(std::string_view line, std::size_t begin) {
    for (std::size_t i = begin + 1; i < line.size(); ++i) {
        if (line[i] == '\\') {
            // Steps over the escaped character, so an escaped quote does not end the string.
            ++i;
        } else if (line[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Where the bracket that opens at `begin` is closed (one past it), or npos.
std::size_t BracketEnd(std::string_view line, std::size_t begin) {
    int depth = 0;
    for (std::size_t i = begin; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            const std::size_t end = StringEnd(line, i);
            if (end == std::string_view::npos) {
                return end;
            }
            // The loop's own step then passes the closing quote; brackets inside the string are
            // not counted.
            i = end - 1;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<ScriptWords::Word> ScriptWords::Split(std::string_view line, std::string& error) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
        if (i >= line.size() || line[i] == '#') {
            return words;
        }
        std::size_t end = i;
        if (line[i] == '"') {
            end = StringEnd(line, i);
            if (end == std::string_view::npos) {
                error = "a string is not closed";
                return {};
            }
        } else if (line[i] == '[' || line[i] == '{') {
            end = BracketEnd(line, i);
            if (end == std::string_view::npos) {
                error = std::string("\"") + line[i] + "\" is not closed";
                return {};
            }
        }
        // Whatever touches a closing quote or bracket joins the word, up to the next blank. A `#`
        // inside a word is plain text here.
        while (end < line.size() && !IsSpace(line[end])) {
            ++end;
        }
        words.push_back(Word{std::string(line.substr(i, end - i)), line[i] == '"'});
        i = end;
    }
}

}  // namespace Mellop::Platform
