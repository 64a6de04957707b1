/*
 * Checks the ranges, the spread and the repeatability of the random numbers. The generator is one
 * static stream, so each test seeds it first and its results do not depend on what ran before.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using Mellop::Platform::Random;

TEST(Random, IntegerRangeExcludesTheTopAndCoversTheRest) {
    Random::Seed(1);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2 to 2 onto the indices 0 to 4.
        ++seen[static_cast<std::size_t>(v + 2)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 800);  // about 1000 each
    }
}

TEST(Random, EmptyIntegerRangeReturnsItsStartWithoutDrawing) {
    Random::Seed(2);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    // The count starts again at Seed, so zero means that neither empty range used up a number.
    EXPECT_EQ(Random::DrawCount(), 0u);
}

TEST(Random, FloatDrawsStayInTheClosedRangeAndReachBothEnds) {
    Random::Seed(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
    }
    // Seeds whose first draw is the bottom of the range and the top of it.
    const struct {
        std::uint64_t seed;
        float value;
        float range;
    } ends[] = {{3054910, 0.0f, -1.5f}, {19333426, 1.0f, 2.5f}};
    for (const auto& e : ends) {
        Random::Seed(e.seed);
        EXPECT_EQ(Random::Value(), e.value) << e.seed;
        // Seeded again because only the first draw after this seed hits the end of the range.
        Random::Seed(e.seed);
        EXPECT_EQ(Random::Range(-1.5f, 2.5f), e.range) << e.seed;
    }
}

TEST(Random, ASeedReplaysTheSameStream) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    // Whole and fractional draws share the stream, so the replay must ask for them in the same
    // order.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}
