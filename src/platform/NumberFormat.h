#pragma once
// Numbers as the game shows them: the "n0" format, digit groups of three and no decimals, grouped
// as the current language of the translation tables writes them ("1,234,567" in English,
// "1.234.567" in German; "-1,000"). Fractions round to the nearest whole number, halves away from
// zero.
#include <string>
#include <string_view>

namespace Mellop::Platform {

class NumberFormat {
public:
    static std::string N0(long long value);
    static std::string N0(int value) { return N0(static_cast<long long>(value)); }
    static std::string N0(double value);
    // The same with a given group separator.
    static std::string N0(long long value, char groupSeparator);
    // How a language (a code such as "de" or "de_CH") separates digit groups: "." where a comma
    // marks the decimals (German, Spanish, Italian, Dutch, Portuguese, Danish, Turkish,
    // Indonesian), "," elsewhere.
    static char GroupSeparator(std::string_view languageCode);
};

}  // namespace Mellop::Platform
