#pragma once
// The drop-pattern sections of one song: a path of sections and each section's lane sequences.
#include <array>
#include <string>
#include <vector>

#include "core/DropSequence.h"

namespace Mellop::Core {

struct TrackSequence {
    std::string assetName;
    // The order in which sections are used; a section may appear more than once.
    std::vector<DropDifficulty> difficultyOrder;
    std::vector<DropSequence> startSequences;  // section Start
    std::vector<DropSequence> section1;
    std::vector<DropSequence> section2;
    std::vector<DropSequence> section3;
    std::vector<DropSequence> section4;
    std::vector<DropSequence> section5;
    std::vector<DropSequence> section6;
    std::vector<DropSequence> section7;
    std::vector<DropSequence> section8;
    std::vector<DropSequence> section9;
    std::vector<DropSequence> section10;
    std::vector<DropSequence> section11;
    std::vector<DropSequence> section12;
    std::vector<DropSequence> section13;

    // The lane sequences of one section; Start is startSequences, sectionOne is section1, and so on.
    // Throws ArgumentOutOfRangeError ("section") for a value outside the enumeration.
    const std::vector<DropSequence>& Section(DropDifficulty section) const;
    std::vector<DropSequence>& Section(DropDifficulty section);
};

}  // namespace Mellop::Core
