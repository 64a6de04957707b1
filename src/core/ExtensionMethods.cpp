/*
 * Builds the difficulty text shown to the player, choosing the word first and then the decoration
 * around it.
 */
#include "core/ExtensionMethods.h"

#include "platform/Errors.h"

namespace Mellop::Core {

std::string ExtensionMethods::GetDisplayName(TrackDifficulty trackDifficulty, bool useDashes) {
    const char* name = nullptr;
    // With no default case, a value outside the enumeration leaves the name null and is rejected
    // below.
    switch (trackDifficulty) {
        case TrackDifficulty::Easy:
            name = "Casual";
            break;
        case TrackDifficulty::Normal:
            name = "Normal";
            break;
        case TrackDifficulty::Hard:
            name = "Hard";
            break;
        case TrackDifficulty::Comedy:
            name = "Comedy";
            break;
    }
    if (name == nullptr) {
        throw Platform::ArgumentOutOfRangeError("trackDifficulty", static_cast<long long>(trackDifficulty));
    }
    // Starting from a std::string makes each + join text; two plain literals cannot be added. Hard
    // gives "- Hard -" with dashes and "(Hard)" without.
    return useDashes ? std::string("- ") + name + " -" : std::string("(") + name + ")";
}

}  // namespace Mellop::Core
