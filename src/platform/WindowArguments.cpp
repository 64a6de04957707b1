/*
 * Matches one argument against the shared options, storing a usable value straight into the fields
 * and reporting the outcome.
 */
#include "platform/WindowArguments.h"

#include <charconv>
#include <string_view>

namespace Mellop::Platform {

namespace {
// One side of "WxH": digits only, from 1 to kMaxSide (a number too large for an int is refused,
// never wrapped).
bool Side(std::string_view text, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so "12px" reads as 12 and is refused by the end check.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > WindowArguments::kMaxSide) {
        return false;
    }
    out = value;
    return true;
}
}  // namespace

WindowArguments::Outcome WindowArguments::Take(int argc, char** argv, int& index) {
    const std::string arg = argv[index];
    // Both options need a value, so even "--size" as the last argument is NotOurs.
    if (index + 1 >= argc) {
        return Outcome::NotOurs;
    }
    if (arg == "--screenshot") {
        screenshot = argv[++index];
        return Outcome::Taken;
    }
    if (arg == "--size") {
        const std::string_view value = argv[++index];
        const std::size_t x = value.find('x');
        // Sides are stored in turn: "800x0" is Invalid, yet width is already 800.
        if (x == std::string_view::npos || !Side(value.substr(0, x), width) ||
            !Side(value.substr(x + 1), height)) {
            return Outcome::Invalid;
        }
        return Outcome::Taken;
    }
    return Outcome::NotOurs;
}

}  // namespace Mellop::Platform
