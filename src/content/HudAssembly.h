#pragma once
// The in-round HUD on the gameplay screen: the energy bar at the left edge, the running and the
// best score at the top, and, as they are added, the perfect badge, the round caption and the
// song's progress bar. Its elements slide with the gameplay screen. It records its parts in the
// scene's Gameplay for a script's state.
#include "content/Gameplay.h"

namespace Mellop::Core {

class HudAssembly {
public:
    // Needs the content, the round rules (RoundRulesAssembly), the music (MusicAssembly) and the
    // screens (ScreensAssembly).
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
