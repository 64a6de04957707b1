#pragma once
// The screens: the screen controller (UiManager) with its seven screens, the coin counter, the
// pause overlay, the quit question, a camera view per screen and the cloud cover. It becomes the
// round rules' `screenController` and `transition` (the cloud cover) and the playfield's
// `gameplayScreen`.
#include "app/Gameplay.h"

namespace Mellop::Core {

class ScreensAssembly {
public:
    static constexpr const char* ObjectName = "Screens";

    // Needs the round rules, the music (MusicAssembly) and the sounds (SoundsAssembly).
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
