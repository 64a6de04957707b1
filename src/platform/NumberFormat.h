#pragma once
// The "n0" number format of every displayed number: digit groups of three separated by commas, no
// decimals ("1,234,567"). Scores, prices and coin counts all go through it so they look alike.
#include <concepts>
#include <cstdint>
#include <string>

namespace Mellop::Platform {

class NumberFormat {
public:
    // "n0" of an integer: N0(1234567) == "1,234,567", N0(-1200) == "-1,200".
    static std::string N0(std::int64_t value);
    // Every other integer type (int, unsigned counts, ...) takes the same path.
    template <std::integral T>
    static std::string N0(T value) {
        return N0(static_cast<std::int64_t>(value));
    }
    // "n0" of a real number, rounded to the nearest integer with halves away from zero
    // (2.5 -> "3", -2.5 -> "-3"); a result of zero never carries a sign. Not-a-number gives "NaN"
    // and the infinities "Infinity" / "-Infinity".
    static std::string N0(double value);
};

}  // namespace Mellop::Platform
