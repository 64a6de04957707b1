/*
 * Finds a section's list through a table of pointers to the members, so callers get the song's own
 * vector and not a copy.
 */
#include "core/TrackSequence.h"

#include "platform/Errors.h"

namespace Mellop::Core {

std::vector<DropSequence>& TrackSequence::Section(DropDifficulty section) {
    // Must precede the unchecked table index below.
    Platform::RequireInRange(section, DropDifficultyCount, "section");
    std::array<std::vector<DropSequence>*, DropDifficultyCount> sections{
        &startSequences, &section1, &section2, &section3,  &section4,  &section5,  &section6,
        &section7,       &section8, &section9, &section10, &section11, &section12, &section13};
    return *sections[static_cast<std::size_t>(section)];
}

const std::vector<DropSequence>& TrackSequence::Section(DropDifficulty section) const {
    // Shares the one table; the other overload changes nothing itself.
    return const_cast<TrackSequence&>(*this).Section(section);
}

}  // namespace Mellop::Core
