#pragma once
// The music manager: the game's clock, which plays the songs through the mixer and schedules their
// notes into the round rules. It becomes the round rules' `clock`.
#include "app/Gameplay.h"

namespace Mellop::Core {

class MusicAssembly {
public:
    static constexpr const char* ObjectName = "Music Manager";

    // Needs the mixer, the registry, the clips and the round rules (RoundRulesAssembly). The
    // registry's first song is the one it holds until it takes the saved one.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
