#pragma once
// A save record as JSON for people and scripts: every member of the root and of each song, in
// file order, each as {"type": ..., "value": ...}. Absent strings and lists are null.
#include <nlohmann/json.hpp>

#include "persistence/PlayerSaveData.h"

namespace Mellop::Tools {

class SaveJson {
public:
    static nlohmann::ordered_json Dump(const Core::Save::PlayerSaveData& data);
};

}  // namespace Mellop::Tools
