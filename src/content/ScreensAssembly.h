#pragma once
// The screen controller. Until the screens exist it is the stand-in TapToPlay with its prompt
// canvas; it becomes the round rules' `screenController` and the playfield's `gameplayScreen`.
#include "content/Gameplay.h"

namespace Mellop::Core {

class ScreensAssembly {
public:
    static constexpr const char* ObjectName = "Screens";

    // Needs the round rules and the music (MusicAssembly).
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
