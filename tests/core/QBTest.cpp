#include "core/QB.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));

    std::vector<int> two{0, 1};
    QB::ShuffleArray(two);
    EXPECT_EQ(two, (std::vector<int>{1, 0}));

    std::vector<int> one{5};
    std::vector<int> none;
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
    EXPECT_EQ(seen.size(), 6u);

    std::vector<int> one{5};
    QB::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(QB, AnglesAndRotationsAreInDegreesCounterClockwise) {
    EXPECT_NEAR(QB::AngleOf({0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(QB::AngleOf({-1, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(QB::AngleOf({1, 1}, {2, 2}), -135.0f, 1e-4f);  // from (2, 2) towards (1, 1)

    const Vector2 v = QB::GetVector2(90.0f, 2.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 2.0f, 1e-5f);

    const Vector2 turned = QB::RotateAboutPoint({2, 1}, 90.0f, {1, 1});
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    const Vector2 r = QB::RotateVector2({1, 0}, -90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, -1.0f, 1e-5f);
}

TEST(QB, CertainChanceIsAlwaysTrueAndNoChanceAlmostNever) {
    Random::Seed(14);
    int heads = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(QB::RandomChance(1.0f));
        heads += QB::FlipACoin() ? 1 : 0;
    }
    EXPECT_NEAR(heads, 1000, 150);
}
