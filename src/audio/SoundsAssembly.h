#pragma once
// The sounds: the effect voices (AudioController, whose clip groups are the registry's audio
// references) and the menu music with its fades (MenuAudio), on one object.
#include "app/Gameplay.h"

namespace Mellop::Core {

class SoundsAssembly {
public:
    static constexpr const char* ObjectName = "Audio";

    // Needs the mixer.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
