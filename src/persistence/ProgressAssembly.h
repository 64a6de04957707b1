#pragma once
// The progression store: PersistentObjects spawns the SaveSystem once per run; the chosen play and
// the round rules read the save through it as soon as it exists.
#include "app/Gameplay.h"

namespace Mellop::Core {

class ProgressAssembly {
public:
    static constexpr const char* ObjectName = "Persistent Objects";
    static constexpr const char* StoreName = "Save System";

    // Needs the shared content, the round rules and the music. Throws std::logic_error when the
    // store was not spawned.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
