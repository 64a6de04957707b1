#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace Mellop::Platform {
namespace {

// Puts a comma before every group of three digits counted from the right.
std::string Grouped(const std::string& digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        out.push_back('-');
    }
    const std::size_t firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i >= firstGroup && (i - firstGroup) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string NumberFormat::N0(std::int64_t value) {
    // The magnitude is taken in unsigned arithmetic so that the most negative value has one too.
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return Grouped(std::to_string(magnitude), negative);
}

std::string NumberFormat::N0(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    const double rounded = std::round(value);  // halves away from zero
    if (rounded == 0.0) {
        return "0";
    }
    // "%.0f" prints every digit of a whole double exactly, however large.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
    return Grouped(buffer, rounded < 0);
}

}  // namespace Mellop::Platform
