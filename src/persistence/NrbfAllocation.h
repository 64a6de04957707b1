#pragma once
// What a graph being decoded takes in memory, counted as it grows and held under a limit (see
// Reader::AllocationLimit): a vector is charged before it takes a larger array, a map node and a
// string as each is made. Passing the limit ends the decoding with a DecodeError at the cursor's
// offset, before the allocation that would pass it.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "persistence/NrbfCursor.h"

namespace Mellop::Core::Nrbf {

class Allocation {
public:
    // `inputBytes` only names the input in the error; the cursor gives its offset.
    Allocation(const Cursor& in, std::size_t limit, std::size_t inputBytes)
        : in_(in), limit_(limit), inputBytes_(inputBytes) {}

    // Counts `bytes` more; throws DecodeError when that passes the limit.
    void Charge(std::size_t bytes);
    void Charge(const std::string& text) { Charge(text.size()); }
    // One node of a std::map (or std::set) of that type.
    template <typename Map>
    void ChargeNode(const Map&) {
        Charge(mapNodeOverhead + sizeof(typename Map::value_type));
    }

    // Makes room for `n` entries, charging the larger array before it is taken.
    template <typename T>
    void Reserve(std::vector<T>& v, std::size_t n) {
        if (n > v.capacity()) {
            Charge((n - v.capacity()) * sizeof(T));
            v.reserve(n);
        }
    }
    // Appends one entry, growing the array by doubling (charged first) when it is full.
    template <typename T>
    void Append(std::vector<T>& v, T entry) {
        if (v.size() == v.capacity()) {
            Reserve(v, std::max(firstCapacity, v.capacity() * 2));
        }
        v.push_back(std::move(entry));
    }

    std::size_t used() const { return used_; }

private:
    // What a node of a std::map takes besides its value: its colour and three links.
    static constexpr std::size_t mapNodeOverhead = 4 * sizeof(void*);
    // The first array a growing vector takes.
    static constexpr std::size_t firstCapacity = 4;

    const Cursor& in_;
    std::size_t limit_;
    std::size_t inputBytes_;
    std::size_t used_ = 0;
};

}  // namespace Mellop::Core::Nrbf
