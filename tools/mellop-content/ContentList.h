#pragma once
// The `list` view of the content: one line per song (asset name, title, bpm, rounds, notes on the
// main track) and one per theme (index, asset name, name, price, flags), in the game's order.
#include <ostream>

#include "core/MasterManager.h"

namespace Mellop::Core {

class ContentList {
public:
    static void Print(const MasterManager& registry, std::ostream& out);
};

}  // namespace Mellop::Core
