#pragma once
// The gameplay scene's step that builds the best run's ghost over the round rules, the music, the
// catcher and the HUD's figure built before it, with its setting kept beside the options' shelf of
// replays, and hands the setting to the settings page (no shelf: no setting, no ghost).
#include "app/Gameplay.h"
#include "app/GameplayOptions.h"

namespace Mellop::Core {

class GhostStep {
public:
    static void Build(Gameplay& g, const GameplayOptions& options);
};

}  // namespace Mellop::Core
