#pragma once
// Texts derived from the game's enumerations.
#include <string>

#include "core/TrackDifficulty.h"

namespace Mellop::Core {

class ExtensionMethods {
public:
    // "- Casual -" / "(Casual)", "- Normal -" / "(Normal)", ... (Easy is shown as Casual). Throws
    // ArgumentOutOfRangeError ("trackDifficulty") for a value outside the enumeration.
    static std::string GetDisplayName(TrackDifficulty trackDifficulty, bool useDashes);
};

}  // namespace Mellop::Core
