#pragma once
// Numbers as the game shows them: the "n0" format, digit groups of three separated by commas and no
// decimals ("1,234,567", "-1,000"). Fractions round to the nearest whole number, halves away from
// zero.
#include <string>

namespace Mellop::Platform {

class NumberFormat {
public:
    static std::string N0(long long value);
    static std::string N0(int value) { return N0(static_cast<long long>(value)); }
    static std::string N0(double value);
};

}  // namespace Mellop::Platform
