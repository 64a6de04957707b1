#pragma once
// The gameplay scene's step that builds the game services and the remote configuration (services/): it gives
// the feature what it needs of the parts built before it, records what the feature hands on, and links it to
// the other features.
#include "app/Gameplay.h"
#include "app/GameplayOptions.h"

namespace Mellop::Core {

class ServicesStep {
public:
    static void Build(Gameplay& g, const GameplayOptions& options);
};

}  // namespace Mellop::Core
