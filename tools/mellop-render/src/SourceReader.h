#pragma once
// Splits a song or sound source into directives and music lines, and reads the values of
// directives, failing with the file and line of a mistake.
//
// A line that starts at the first column is a directive: its words, the first one the keyword.
// An indented line is music for the voice above it. "%" starts a comment; blank lines are skipped.
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MusicText.h"

namespace Mellop::Render {

// One directive line.
struct Directive {
    int line = 0;
    std::vector<std::string> words;
    std::string rest;  // the text after the keyword, for title and origin
};

class SourceReader {
public:
    explicit SourceReader(std::string file);

    // Calls onDirective for each directive and onMusic for each indented line, in order.
    void Read(const std::string& text, const std::function<void(const Directive&)>& onDirective,
              const std::function<void(const SourceLine&)>& onMusic) const;

    // Throws SourceError naming the file and line.
    [[noreturn]] void Fail(int line, const std::string& message) const;

    // key=value words after the first `skip` words; flags are words without '=' (value "").
    // A key that is not allowed fails.
    std::map<std::string, std::string> Attributes(const Directive& d, std::size_t skip,
                                                  const std::set<std::string>& allowed) const;
    // The whole text as a finite number in [min, max].
    double Number(int line, const std::string& key, const std::string& text, double min, double max) const;
    // The whole text as a whole number in [min, max].
    int Integer(int line, const std::string& key, const std::string& text, int min, int max) const;

    // A number as error messages show it: 4, 0.5, 1e+03.
    static std::string Short(double value);

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace Mellop::Render
