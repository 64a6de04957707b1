#pragma once
// Compares a JSON document against an expected value the way a test script states it: a value
// written on a script line (`true`, `3.5`, `"Tap to play"`, or a bare word), looked for at a
// dotted path of the document (`endScreen.stars`, `catchables.0`).
//
// Rules:
// - Booleans match only booleans, strings match strings exactly, null matches null.
// - Numbers match numbers within 1e-6 of the larger magnitude of the two, and never closer than
//   1e-6 (so 0 matches 1e-7, and 1e9 matches 1e9 + 100).
// - Arrays and objects match arrays and objects of the same shape whose members match.
// - An array also matches a value that one of its elements matches (`texts` contains a caption).
#include <nlohmann/json.hpp>
#include <string_view>

namespace Mellop::Platform {

class JsonMatch {
public:
    // The smallest tolerance of a number comparison, and the share of the larger magnitude.
    static constexpr double kTolerance = 1e-6;

    // The text as JSON, or, when it is not JSON, the text itself as a string.
    static nlohmann::json ParseValue(std::string_view text);
    // The member at a dotted path: object members by name, array elements by index. Null when the
    // path leads nowhere (a JSON null that is there is returned as itself).
    static const nlohmann::json* Find(const nlohmann::json& root, std::string_view dottedPath);
    // Whether actual matches expected by the rules above.
    static bool Matches(const nlohmann::json& actual, const nlohmann::json& expected);

private:
    static bool Equal(const nlohmann::json& actual, const nlohmann::json& expected);
};

}  // namespace Mellop::Platform
