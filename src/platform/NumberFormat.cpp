/*
 * Turns numbers into text with digits in groups of three. A double is rounded and held to the long
 * long range, then takes the integer path, which picks the separator from the current language on
 * each call.
 */
#include "platform/NumberFormat.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Localization.h"

namespace Mellop::Platform {

namespace {

constexpr std::array<std::string_view, 8> DotGroupedLanguages = {"de", "es", "it", "nl",
                                                                 "pt", "da", "tr", "id"};

}  // namespace

std::string NumberFormat::N0(long long value) {
    return N0(value, GroupSeparator(Localization::Language()));
}

char NumberFormat::GroupSeparator(std::string_view languageCode) {
    std::string language;
    // With no underscore or hyphen, find_first_of gives npos and substr keeps the whole code.
    for (const char c : languageCode.substr(0, languageCode.find_first_of("_-"))) {
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const std::string_view dotted : DotGroupedLanguages) {
        if (language == dotted) {
            return '.';
        }
    }
    return ',';
}

std::string NumberFormat::N0(long long value, char groupSeparator) {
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
        // A separator goes wherever a multiple of three digits remains: 1234567 gets them before
        // indexes 1 and 4. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(groupSeparator);
        }
        out.push_back(digits[i]);
    }
    return out;
}

std::string NumberFormat::N0(double value) {
    // NaN fails both range tests below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(value)) {
        return "NaN";
    }
    const double rounded = std::round(value);  // halves away from zero
    // As a double the maximum rounds up to 2^63, one past the range, so equality has to be caught
    // before the cast.
    if (rounded >= static_cast<double>(std::numeric_limits<long long>::max())) {
        return N0(std::numeric_limits<long long>::max());
    }
    if (rounded <= static_cast<double>(std::numeric_limits<long long>::min())) {
        return N0(std::numeric_limits<long long>::min());
    }
    return N0(static_cast<long long>(rounded));
}

}  // namespace Mellop::Platform
