#pragma once
// The gameplay scene's step that builds the replay recorder over the round rules, the music, the
// store and the catcher built before it, keeping its replays on the options' shelf (none: they are
// only handed on, as the simulator's are).
#include <memory>

#include "app/Gameplay.h"
#include "app/GameplayOptions.h"

namespace Mellop::Core {

class ReplayStep {
public:
    static void Build(Gameplay& g, const GameplayOptions& options);
};

}  // namespace Mellop::Core
