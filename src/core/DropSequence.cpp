/*
 * Turns hand-made lanes into the signed offsets the note track uses, with the centre lane at 0.
 */
#include "core/DropSequence.h"

#include "platform/Errors.h"

namespace Mellop::Core {

int DropSequence::PosToInt(DropLocation pos) {
    switch (pos) {
        case DropLocation::LL:
            return -2;
        case DropLocation::L:
            return -1;
        case DropLocation::C:
            return 0;
        case DropLocation::R:
            return 1;
        case DropLocation::RR:
            return 2;
    }
    // Reached when an integer outside 0 to 4 was cast to the enumeration.
    throw Platform::ArgumentOutOfRangeError("pos", static_cast<long long>(pos));
}

// LL, C, RR becomes -2, 0, 2. One invalid lane throws out of the whole conversion, so no partial
// list is returned.
std::vector<int> DropSequence::AsIntList() const {
    std::vector<int> offsets;
    offsets.reserve(sequence.size());
    for (DropLocation location : sequence) {
        offsets.push_back(PosToInt(location));
    }
    return offsets;
}

}  // namespace Mellop::Core
