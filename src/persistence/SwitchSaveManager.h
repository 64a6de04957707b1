#pragma once
// The save back end of a console build: a placeholder that stores nothing. No part of the game
// calls it; the device file of SaveManager is the only store. Every operation touches no storage;
// loading and saving report failure.
#include <string>
#include <string_view>

#include "persistence/PlayerSaveData.h"

namespace Mellop::Core {

class SwitchSaveManager {
public:
    static constexpr std::string_view mountName = "save";

    static void Initialize() {}
    static void Finalize() {}
    static bool Load(Save::PlayerSaveData& /*saveData*/, const std::string& /*filename*/) { return false; }
    static bool Save(const Save::PlayerSaveData& /*saveData*/, const std::string& /*filename*/) {
        return false;
    }
};

}  // namespace Mellop::Core
