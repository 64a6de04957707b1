#pragma once
// Everything the player has earned and chosen: the root record of the save file. Member names,
// types and order are those of the file and never change; the values here are those of a record
// that was only constructed (the progression store gives a new save its two lists).
//
// Strings and lists can be absent, which is not the same as empty: `selectedIcon` starts absent,
// `selectedSong` starts empty, and both come back from the file as they went in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SongSaveData.h"

namespace Mellop::Core::Save {

struct PlayerSaveData {
    std::int32_t coins = 0;
    std::optional<std::vector<std::string>> unlockedThemeList;  // theme asset names, in unlock order
    std::int32_t selectedTheme = 0;                             // index into the game's themes
    std::int32_t plays = 0;                                     // games begun
    bool shownRating = false;                                   // kept in the file; unused
    float latencyCompensation = 0.0f;                           // seconds
    float touchMultiplier = -1.0f;  // drag sensitivity; negative: not yet set, replaced at start
    bool vibrationEnabled = true;
    bool seenSongOffer = false;
    bool receivedEasterGift = false;
    std::optional<std::string> selectedIcon;
    std::optional<std::string> selectedSong = std::string();  // asset name of the selected song
    std::int32_t day = -1;  // day of the month of the last present taken without an advert
    std::optional<std::vector<SongSaveData>> songSaveData;  // one per song, in content order

    bool operator==(const PlayerSaveData&) const = default;
};

}  // namespace Mellop::Core::Save
