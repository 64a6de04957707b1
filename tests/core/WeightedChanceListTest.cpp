#include "core/WeightedChanceList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Errors.h"

using Mellop::Core::WeightedChanceList;
using Mellop::Platform::Random;

TEST(WeightedChanceList, DrawsInProportionToWeightAndKeepsTheHeaviestFirst) {
    // Small weights put every draw on a boundary (a draw below the weight takes the entry, one equal
    // to it moves on); a weight of 0 is never drawn while another has weight.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, int>> weights;
        std::vector<std::string> sorted;  // heaviest first; empty: equal weights keep no fixed order
        std::map<std::string, double> shares;
    } cases[] = {
        {"70, 20, 10",
         {{"ten", 10}, {"seventy", 70}, {"twenty", 20}},
         {"seventy", "twenty", "ten"},
         {{"seventy", 0.7}, {"twenty", 0.2}, {"ten", 0.1}}},
        {"four of 1",
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}},
         {},
         {{"a", 0.25}, {"b", 0.25}, {"c", 0.25}, {"d", 0.25}}},
        {"1, 0, 3",
         {{"one", 1}, {"never", 0}, {"three", 3}},
         {"three", "one", "never"},
         {{"three", 0.75}, {"one", 0.25}}},
    };
    Random::Seed(21);
    constexpr int draws = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeightedChanceList<std::string> list;
        for (const auto& [name, weight] : c.weights) {
            list.weights.push_back({name, weight});
        }
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) {
            ++counts[list.GetResult()];
        }
        int counted = 0;
        for (const auto& [name, share] : c.shares) {
            // Loose bound: about 7 standard deviations of a share of a half.
            EXPECT_NEAR(counts[name], share * draws, 500) << name;
            counted += counts[name];
        }
        EXPECT_EQ(counted, draws);  // nothing else was drawn: no entry of weight 0

        ASSERT_EQ(list.weights.size(), c.weights.size());
        for (std::size_t i = 0; i < c.sorted.size(); ++i) {
            EXPECT_EQ(list.weights[i].obj, c.sorted[i]);
        }
    }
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
