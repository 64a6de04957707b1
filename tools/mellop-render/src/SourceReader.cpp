/*
 * Cuts source text into lines and passes each to one of two callbacks, as a directive or as music,
 * then helps the directive classes read their values. Attributes splits key=value words into text,
 * and Number and Integer turn such text into checked values. Every mistake ends in Fail, which
 * throws, so callers need no error path.
 */
#include "SourceReader.h"

#include <cmath>
#include <sstream>

#include "SourceError.h"

namespace Mellop::Render {

SourceReader::SourceReader(std::string file) : file_(std::move(file)) {}

void SourceReader::Fail(int line, const std::string& message) const {
    throw SourceError(file_, line, message);
}

void SourceReader::Read(const std::string& text, const std::function<void(const Directive&)>& onDirective,
                        const std::function<void(const SourceLine&)>& onMusic) const {
    std::istringstream stream(text);
    std::string line;
    int number = 0;
    while (std::getline(stream, line)) {
        ++number;
        // Without a '%' find gives npos and the whole line is kept. The cut applies to titles too,
        // so a title cannot contain '%'.
        const std::string body = line.substr(0, line.find('%'));
        // Counting the carriage return as blank lets empty lines with Windows line ends be
        // skipped.
        const auto first = body.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        if (first > 0) {
            onMusic(SourceLine{number, body});
            continue;
        }
        Directive directive;
        directive.line = number;
        std::istringstream words(body);
        std::string word;
        while (words >> word) {
            directive.words.push_back(word);
        }
        const auto keywordEnd = body.find_first_of(" \t");
        if (keywordEnd != std::string::npos) {
            const auto restStart = body.find_first_not_of(" \t", keywordEnd);
            if (restStart != std::string::npos) {
                directive.rest = body.substr(restStart);
                // Trims the end: "title  Blue Sky " leaves "Blue Sky". If only a carriage return
                // is left, npos + 1 wraps to 0 and everything is erased.
                directive.rest.erase(directive.rest.find_last_not_of(" \t\r") + 1);
            }
        }
        onDirective(directive);
    }
}

std::map<std::string, std::string> SourceReader::Attributes(const Directive& d, std::size_t skip,
                                                            const std::set<std::string>& allowed) const {
    std::map<std::string, std::string> attributes;
    for (std::size_t i = skip; i < d.words.size(); ++i) {
        const std::string& word = d.words[i];
        // Splits at the first '=', so a later one stays in the value. A key given twice keeps its
        // last value.
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        if (!allowed.contains(key)) {
            Fail(d.line, "unknown setting '" + key + "' for '" + d.words[0] + "'");
        }
        attributes[key] = eq == std::string::npos ? "" : word.substr(eq + 1);
    }
    return attributes;
}

double SourceReader::Number(int line, const std::string& key, const std::string& text, double min,
                            double max) const {
    std::size_t used = 0;
    double value = 0;
    try {
        // stod stops at the first character it cannot use, so "120bpm" sets used to 3 of 6 and is
        // rejected below. It also accepts "inf" and "nan", which is why isfinite is needed.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(value)) {
        Fail(line, "'" + key + "' needs a number, not '" + text + "'");
    }
    if (value < min || value > max) {
        Fail(line, "'" + key + "' must lie in [" + Short(min) + ", " + Short(max) + "], not " + text);
    }
    return value;
}

int SourceReader::Integer(int line, const std::string& key, const std::string& text, int min, int max) const {
    const double value = Number(line, key, text, min, max);
    // "8.0" passes and "8.5" fails. Number has already checked the range, so the cast below cannot
    // overflow.
    if (value != std::floor(value)) {
        Fail(line, "'" + key + "' needs a whole number, not '" + text + "'");
    }
    return static_cast<int>(value);
}

std::string SourceReader::Short(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace Mellop::Render
