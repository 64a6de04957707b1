/*
 * Pins down the QB helpers for shot spreads, shuffles, angles in degrees and random decisions. The
 * random ones draw from the shared Random generator, so tests that depend on its draws seed it
 * first. The number of draws is checked as well as the result, since one draw more or less would
 * shift everything that later code gets from the same seed.
 */
#include "core/QB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

using Mellop::Core::QB;
using Mellop::Platform::Random;
using Mellop::Platform::Vector2;

TEST(QB, GetSpreadFansInTheGameOrder) {
    const struct {
        int shots;
        float spread;
        // Expected in firing order, not sorted: both edges first, then the centre if the count is
        // odd, then the inner pairs. Seven shots over 90 degrees are 90 / 6 = 15 apart. Four over
        // 360 are laid out as five, 90 apart, and -180 is dropped because it is the same direction
        // as 180.
        std::vector<float> angles;
    } cases[] = {
        {1, 45, {0}},
        {2, 90, {-45, 45}},
        {3, 90, {-45, 45, 0}},
        {4, 90, {-45, 45, -15, 15}},
        {5, 90, {-45, 45, 0, 22.5f, -22.5f}},
        {7, 90, {-45, 45, 0, 15, -15, 30, -30}},
        {4, 360, {180, 0, 90, -90}},  // a full circle takes one more and drops the doubled edge
        {3, 360, {180, -60, 60}},
    };
    for (const auto& c : cases) {
        const std::vector<float> angles = QB::GetSpread(c.shots, c.spread);
        // The loop below indexes both lists by the same counter, so their lengths must agree
        // first.
        ASSERT_EQ(angles.size(), c.angles.size()) << c.shots << " over " << c.spread;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            EXPECT_NEAR(angles[i], c.angles[i], 1e-4f) << c.shots << " over " << c.spread << ", angle " << i;
        }
    }
}

TEST(QB, ShuffleArrayNeverLeavesAnEntryInPlace) {
    Random::Seed(11);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> arr(6);
        // Each value equals its starting index, so an entry that stayed in place is one where the
        // value matches its position.
        std::iota(arr.begin(), arr.end(), 0);
        QB::ShuffleArray(arr);
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(arr[static_cast<std::size_t>(i)], i) << "round " << round;
        }
    }
}

TEST(QB, ShuffleArrayOfThreeGivesOnlyTheTwoRotations) {
    Random::Seed(12);
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> arr{0, 1, 2};
        QB::ShuffleArray(arr);
        seen.insert(arr);
    }
    // These are the two orders of three entries in which nothing keeps its place; {0, 2, 1}, for
    // instance, would keep the 0. With 200 rounds both are expected to turn up.
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));

    std::vector<int> two{0, 1};
    QB::ShuffleArray(two);
    EXPECT_EQ(two, (std::vector<int>{1, 0}));

    std::vector<int> one{5};
    std::vector<int> none;
    // Lists of zero or one entry have nothing to swap. They must come back unchanged and take no
    // draw from the generator.
    const auto draws = Random::DrawCount();
    QB::ShuffleArray(one);
    QB::ShuffleArray(none);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Random::DrawCount(), draws);
}

TEST(QB, ShuffleListReachesEveryOrderIncludingTheIdentity) {
    Random::Seed(13);
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 600; ++round) {
        std::vector<int> list{0, 1, 2};
        QB::ShuffleList(list);
        seen.insert(list);
    }
    // Three entries have 3 * 2 * 1 = 6 orders. Unlike ShuffleArray, this shuffle may leave entries
    // where they were.
    EXPECT_EQ(seen.size(), 6u);

    std::vector<int> one{5};
    QB::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(QB, AnglesAndRotationsAreInDegreesCounterClockwise) {
    EXPECT_NEAR(QB::AngleOf({0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(QB::AngleOf({-1, 0}), 180.0f, 1e-4f);
    // The second argument is the origin, so the direction is (1, 1) - (2, 2) = (-1, -1).
    EXPECT_NEAR(QB::AngleOf({1, 1}, {2, 2}), -135.0f, 1e-4f);  // from (2, 2) towards (1, 1)

    const Vector2 v = QB::GetVector2(90.0f, 2.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 2.0f, 1e-5f);

    // The offset from the centre is (1, 0); a quarter turn makes it (0, 1), and adding the centre
    // back gives (1, 2).
    const Vector2 turned = QB::RotateAboutPoint({2, 1}, 90.0f, {1, 1});
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    const Vector2 r = QB::RotateVector2({1, 0}, -90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, -1.0f, 1e-5f);
}

TEST(QB, ACoinFlipTakesAHalfAndAChanceTakesItsOwnDraw) {
    // The next float above the limit shows that the comparison includes the limit itself: 0.5 is
    // heads, and the smallest step beyond is tails.
    const float overHalf = std::nextafter(0.5f, 1.0f);
    const float overZero = std::nextafter(0.0f, 1.0f);
    const struct {
        float draw;
        bool heads;
    } flips[] = {{0.0f, true}, {0.5f, true}, {overHalf, false}, {1.0f, false}};
    for (const auto& f : flips) {
        EXPECT_EQ(QB::FlipACoin(f.draw), f.heads) << f.draw;
    }
    const struct {
        float chance;
        float draw;
        bool hit;
    } chances[] = {
        {0.0f, 0.0f, true},  // no chance, but a draw of exactly 0
        {0.0f, overZero, false}, {0.0f, 1.0f, false},
        {0.25f, 0.25f, true},    {0.25f, std::nextafter(0.25f, 1.0f), false},
        {1.0f, 1.0f, true},  // a certain chance, whatever the draw
        {1.0f, 0.0f, true},
    };
    for (const auto& c : chances) {
        EXPECT_EQ(QB::RandomChance(c.chance, c.draw), c.hit) << c.chance << " against " << c.draw;
    }
}

TEST(QB, CoinFlipsAndChancesDrawOnceFromTheSharedGenerator) {
    // Seeds whose first draw is exactly 0, exactly 1, and the two draws either side of a half (one
    // of exactly 0.5 cannot come out of 24-bit draws over 2^24 - 1).
    const struct {
        std::uint64_t seed;
        float draw;
        bool heads;
    } seeds[] = {{3054910, 0.0f, true},
                 {19333426, 1.0f, false},
                 {11157256, std::nextafter(0.5f, 0.0f), true},
                 {17200475, std::nextafter(0.5f, 1.0f), false}};
    for (const auto& s : seeds) {
        SCOPED_TRACE(s.seed);
        Random::Seed(s.seed);
        // Confirms that the seed still gives the draw listed for it; a change to the generator
        // shows here before the QB checks.
        EXPECT_EQ(Random::Value(), s.draw);
        // Seeding again rewinds the generator and its draw count, so each call below sees the same
        // first draw.
        Random::Seed(s.seed);
        EXPECT_EQ(QB::FlipACoin(), s.heads);
        EXPECT_EQ(Random::DrawCount(), 1u);
        Random::Seed(s.seed);
        EXPECT_EQ(QB::RandomChance(0.0f), s.draw == 0.0f);
        Random::Seed(s.seed);
        // A chance equal to the draw is a hit, because the limit is included.
        EXPECT_TRUE(QB::RandomChance(s.draw));
        Random::Seed(s.seed);
        EXPECT_TRUE(QB::RandomChance(1.0f));
        // Even a certain chance takes its draw, so the sequence doesn't depend on the chance that
        // was asked for.
        EXPECT_EQ(Random::DrawCount(), 1u);
    }

    Random::Seed(14);
    int heads = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(QB::RandomChance(1.0f));
        // A draw of exactly 0 would be a hit even here, so this relies on seed 14 giving none in
        // these rounds.
        ASSERT_FALSE(QB::RandomChance(0.0f));
        heads += QB::FlipACoin() ? 1 : 0;
    }
    // The spread of 2000 fair flips is about 22, so 150 is a wide margin.
    EXPECT_NEAR(heads, 1000, 150);
}
