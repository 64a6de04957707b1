#pragma once
// The four difficulties a song can be played at. The values are stored in the save file (each
// song's selected difficulty), so they never change.
#include <cstdint>

namespace Mellop::Core {

enum class TrackDifficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2, Comedy = 3 };

// How many difficulties there are; valid values are 0 to trackDifficultyCount - 1.
inline constexpr int trackDifficultyCount = 4;

}  // namespace Mellop::Core
