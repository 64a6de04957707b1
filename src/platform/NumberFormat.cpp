#include "platform/NumberFormat.h"

#include <cmath>
#include <limits>

namespace Mellop::Platform {

std::string NumberFormat::N0(long long value) {
    // Work on the magnitude as unsigned so that the smallest long long has one too.
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        out.push_back('-');
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

std::string NumberFormat::N0(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    const double rounded = std::round(value);  // halves away from zero
    if (rounded >= static_cast<double>(std::numeric_limits<long long>::max())) {
        return N0(std::numeric_limits<long long>::max());
    }
    if (rounded <= static_cast<double>(std::numeric_limits<long long>::min())) {
        return N0(std::numeric_limits<long long>::min());
    }
    return N0(static_cast<long long>(rounded));
}

}  // namespace Mellop::Platform
