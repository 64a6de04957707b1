#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

using Mellop::Platform::NumberFormat;

TEST(NumberFormat, GroupsDigitsInThrees) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, FractionsRoundHalvesAwayFromZero) {
    EXPECT_EQ(NumberFormat::N0(1234.5), "1,235");
    EXPECT_EQ(NumberFormat::N0(2.5), "3");
    EXPECT_EQ(NumberFormat::N0(-2.5), "-3");
    EXPECT_EQ(NumberFormat::N0(-0.4), "0");
    EXPECT_EQ(NumberFormat::N0(999.49), "999");
}
