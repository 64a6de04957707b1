#pragma once
// The in-round HUD on the gameplay screen: the energy bar at the left edge, the running and the
// best score at the top, the perfect badge at the right, the round's caption and the song's
// progress bar across the middle of the top; the round's captions in the world (the level-up and
// perfect-round templates of the session) and the interface's scale pop (GlobalAnimations). Its
// elements slide with the gameplay screen. It records its parts in the scene's Gameplay for a
// script's state.
#include "app/Gameplay.h"

namespace Mellop::Core {

class HudAssembly {
public:
    static constexpr const char* ObjectName = "Global Animations";

    // Needs the content, the round rules (RoundRulesAssembly), the music (MusicAssembly) and the
    // screens (ScreensAssembly).
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
