#pragma once
// A hand-made lane sequence: the lane of each of a few consecutive notes of the main note track.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Mellop::Core {

// A lane, from the far left to the far right.
enum class DropLocation : std::int32_t { LL = 0, L = 1, C = 2, R = 3, RR = 4 };

constexpr int DropLocationCount = 5;
constexpr std::array<std::string_view, DropLocationCount> DropLocationNames{"LL", "L", "C", "R", "RR"};

// A section of a song's pattern path. 12 is spelled `sectionTweleve`, as the content has it.
enum class DropDifficulty : std::int32_t {
    Start = 0,
    sectionOne = 1,
    sectionTwo = 2,
    sectionThree = 3,
    sectionFour = 4,
    sectionFive = 5,
    sectionSix = 6,
    sectionSeven = 7,
    sectionEight = 8,
    sectionNine = 9,
    sectionTen = 10,
    sectionEleven = 11,
    sectionTweleve = 12,
    sectionThirteen = 13,
};

constexpr int DropDifficultyCount = 14;
constexpr std::array<std::string_view, DropDifficultyCount> DropDifficultyNames{
    "Start",       "sectionOne",    "sectionTwo",     "sectionThree",   "sectionFour",
    "sectionFive", "sectionSix",    "sectionSeven",   "sectionEight",   "sectionNine",
    "sectionTen",  "sectionEleven", "sectionTweleve", "sectionThirteen"};

struct DropSequence {
    std::vector<DropLocation> sequence;

    // Lane offset of a location: LL -2, L -1, C 0, R +1, RR +2. Throws ArgumentOutOfRangeError
    // ("pos") for any other value.
    static int PosToInt(DropLocation pos);
    // The sequence as lane offsets, in order.
    std::vector<int> AsIntList() const;
};

}  // namespace Mellop::Core
