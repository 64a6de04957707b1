/*
 * Finds a song by linear scan; the returned pointer points into `tracks`, so changing that list
 * can invalidate it.
 */
#include "core/GameData.h"

namespace Mellop::Core {

const TrackData* GameData::GetTrackDataByName(const std::string& trackName) const {
    for (const TrackData& track : tracks) {
        if (track.assetName == trackName) {
            return &track;
        }
    }
    return nullptr;
}

}  // namespace Mellop::Core
