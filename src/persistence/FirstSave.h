#pragma once
// The save of a first start, built for the content at hand: one record per song in content order,
// one of the first `firstSongChoices` songs drawn, owned and selected, a first theme drawn from a
// shuffle of those that can be first, selected and unlocked, and the starter theme unlocked
// besides. Draws from the shared random stream. Fewer songs than `firstSongChoices` fail with an
// index-out-of-range error every time; no theme that can be first fails the same way.
#include <string_view>

#include "persistence/PlayerSaveData.h"

namespace Mellop::Core {

struct GameData;

class FirstSave {
public:
    static Save::PlayerSaveData Build(const GameData& gameData, int firstSongChoices,
                                      std::string_view starterTheme);
};

}  // namespace Mellop::Core
