#pragma once
// The four difficulties a song can be played at. The save file stores the chosen one per song as
// its `selected` difficulty, so the numbers are fixed forever.
#include <array>
#include <cstdint>
#include <string_view>

namespace Mellop::Core {

enum class TrackDifficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2, Comedy = 3 };

constexpr int TrackDifficultyCount = 4;
// The same count under the name the save code uses.
inline constexpr int trackDifficultyCount = TrackDifficultyCount;

// The enumeration names as content and log lines spell them ("Easy" ... "Comedy"); Easy is shown
// to the player as Casual, see ExtensionMethods::GetDisplayName.
constexpr std::array<std::string_view, TrackDifficultyCount> TrackDifficultyNames{"Easy", "Normal", "Hard",
                                                                                  "Comedy"};

}  // namespace Mellop::Core
