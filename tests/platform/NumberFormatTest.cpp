/*
 * Checks how whole and fractional numbers become text with grouped digits. The separator follows
 * the language currently set in Localization, which is global, so the cases that expect commas
 * rely on no dot-grouping language being left behind by an earlier test.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

#include "BuildTree.h"
#include "platform/Localization.h"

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
    // The lowest long long is among the cases because its magnitude does not fit in a positive
    // long long, so negating it first would overflow.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, FractionsRoundHalvesAwayFromZero) {
    EXPECT_EQ(NumberFormat::N0(1234.5), "1,235");
    EXPECT_EQ(NumberFormat::N0(2.5), "3");
    EXPECT_EQ(NumberFormat::N0(-2.5), "-3");
    // The sign goes with the fraction: the text is "0", not "-0".
    EXPECT_EQ(NumberFormat::N0(-0.4), "0");
    EXPECT_EQ(NumberFormat::N0(999.49), "999");
}

TEST(NumberFormat, GroupsAsTheCurrentLanguageWritesNumbers) {
    using Mellop::Platform::Localization;
    Localization::Clear();
    Localization::LoadTables(Mellop::BuildTree::SourceDir() / "content" / "localization");
    Localization::SetLanguage("de");
    EXPECT_EQ(NumberFormat::N0(12345), "12.345");
    EXPECT_EQ(NumberFormat::N0(-1234567.4), "-1.234.567");
    // Besides checking the switch back, this leaves a comma language set for tests that run later.
    Localization::SetLanguage("en");
    EXPECT_EQ(NumberFormat::N0(12345), "12,345");
    const struct {
        const char* code;
        char separator;
    } cases[] = {{"de", '.'}, {"de_CH", '.'}, {"DE-at", '.'}, {"es", '.'},
                 {"en", ','}, {"en_GB", ','}, {"", ','},      {"fr", ','}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::GroupSeparator(c.code), c.separator) << c.code;
    }
}
