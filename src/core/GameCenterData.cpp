/*
 * Maps a difficulty to one of the stored identifiers, returned by reference and so valid only
 * while the struct lives.
 */
#include "core/GameCenterData.h"

#include "platform/Errors.h"

namespace Mellop::Core {

const std::string& GameCenterStrings::GetDifficulty(TrackDifficulty trackDifficulty) const {
    switch (trackDifficulty) {
        case TrackDifficulty::Easy:
            return easy;
        case TrackDifficulty::Normal:
            return normal;
        case TrackDifficulty::Hard:
            return hard;
        case TrackDifficulty::Comedy:
            return comedy;
    }
    // Reached when the value matches no case, such as an out-of-range integer cast to the enum.
    throw Platform::ArgumentOutOfRangeError("trackDifficulty", static_cast<long long>(trackDifficulty));
}

}  // namespace Mellop::Core
