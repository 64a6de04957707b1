/*
 * Builds a song's entry from its record and gathers the progress of one difficulty out of the flat
 * members that hold it.
 */
#include "persistence/SongSaveData.h"

#include "core/TrackData.h"
#include "platform/Errors.h"

namespace Mellop::Core::Save {

SongSaveData::SongSaveData(const TrackData& data) : name(data.assetName), songName(data.songName) {}

SongSaveData::DifficultyData SongSaveData::GetDifficultyData(TrackDifficulty trackDifficulty) const {
    switch (trackDifficulty) {
        case TrackDifficulty::Easy:
            // Easy has no unlock flag of its own: it reads the same `unlocked` as Normal, whose
            // progress sits in the members without a suffix.
            return {unlocked, hasCompletedEasy, hasPerfectedEasy, bestEasy, selected};
        case TrackDifficulty::Normal:
            return {unlocked, hasCompleted, hasPerfected, best, selected};
        case TrackDifficulty::Hard:
            return {unlockedHard, hasCompletedHard, hasPerfectedHard, bestHard, selected};
        case TrackDifficulty::Comedy:
            return {unlockedComedy, hasCompletedComedy, hasPerfectedComedy, bestComedy, selected};
    }
    // Every case returns, so only a value that matches none of the four gets here.
    throw Platform::ArgumentOutOfRangeError("trackDifficulty", static_cast<long long>(trackDifficulty));
}

}  // namespace Mellop::Core::Save
