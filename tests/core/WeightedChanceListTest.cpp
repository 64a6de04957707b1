#include "core/WeightedChanceList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Errors.h"

using Mellop::Core::WeightedChanceList;
using Mellop::Platform::Random;

TEST(WeightedChanceList, DrawsInProportionToWeightAndKeepsTheHeaviestFirst) {
    Random::Seed(21);
    WeightedChanceList<std::string> list;
    list.weights = {{"ten", 10}, {"seventy", 70}, {"twenty", 20}};
    std::map<std::string, int> counts;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        ++counts[list.GetResult()];
    }
    // Loose bound: about 7 standard deviations of the 70 % share.
    EXPECT_NEAR(counts["seventy"], 14000, 450);
    EXPECT_NEAR(counts["twenty"], 4000, 400);
    EXPECT_NEAR(counts["ten"], 2000, 300);

    ASSERT_EQ(list.weights.size(), 3u);
    EXPECT_EQ(list.weights[0].obj, "seventy");
    EXPECT_EQ(list.weights[1].obj, "twenty");
    EXPECT_EQ(list.weights[2].obj, "ten");
}

TEST(WeightedChanceList, OneEntryIsReturnedWithoutADraw) {
    WeightedChanceList<int> list;
    list.weights = {{42, 3}};
    const auto before = Random::DrawCount();
    EXPECT_EQ(list.GetResult(), 42);
    EXPECT_EQ(Random::DrawCount(), before);
}

TEST(WeightedChanceList, AllWeightsZeroGiveTheLastEntryAndEmptyFailsLoudly) {
    WeightedChanceList<int> list;
    EXPECT_THROW(list.GetResult(), Mellop::Platform::IndexOutOfRangeError);
    list.weights = {{1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(list.GetResult(), list.weights.back().obj);
}
