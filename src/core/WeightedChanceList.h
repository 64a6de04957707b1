#pragma once
// A weighted random pick: each entry is drawn with probability weight / total weight.
//
// GetResult sorts the entries in place by descending weight (the new order persists) and then walks
// them with a fresh draw per entry, so that the pick uses the shared generator exactly as the game
// always has. All weights 0 returns the last entry.
#include <algorithm>
#include <vector>

#include "platform/Errors.h"
#include "platform/Random.h"

namespace Mellop::Core {

template <typename T>
struct WeightedChanceObject {
    T obj{};
    int weight = 0;
};

template <typename T>
struct WeightedChanceList {
    std::vector<WeightedChanceObject<T>> weights;

    // Throws IndexOutOfRangeError on an empty list.
    const T& GetResult() {
        if (weights.empty()) {
            throw Platform::IndexOutOfRangeError("WeightedChanceList.weights: GetResult on an empty list");
        }
        std::sort(weights.begin(), weights.end(), SortByWeight);
        int remaining = 0;
        for (const WeightedChanceObject<T>& entry : weights) {
            remaining += entry.weight;
        }
        for (std::size_t i = 0; i + 1 < weights.size(); ++i) {
            const int r = Platform::Random::Range(0, remaining);
            if (r < weights[i].weight) {
                return weights[i].obj;
            }
            remaining -= weights[i].weight;
        }
        return weights.back().obj;
    }

    // The sort order of GetResult: heavier entries first.
    static bool SortByWeight(const WeightedChanceObject<T>& p1, const WeightedChanceObject<T>& p2) {
        return p2.weight < p1.weight;
    }
};

}  // namespace Mellop::Core
