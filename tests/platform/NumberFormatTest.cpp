#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Mellop::Platform::NumberFormat;

TEST(NumberFormat, IntegersAreGroupedInThrees) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1200, "-1,200"},
        {-999, "-999"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    }
    EXPECT_EQ(NumberFormat::N0(2500), "2,500");  // an int takes the same path
}

TEST(NumberFormat, RealsRoundHalvesAwayFromZeroAndDropTheSignOfZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.4, "0"},
        {0.5, "1"},
        {2.5, "3"},
        {-2.5, "-3"},
        {-0.4, "0"},
        {1234.49, "1,234"},
        {999999.5, "1,000,000"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    }
}
