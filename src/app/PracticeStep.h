#pragma once
// The gameplay scene's step that builds practice: the practice mode (ui/) over the shared
// practice record, its HUD on the gameplay screen (hud/), its offer on the end screen (results/)
// and its row on the songs page (pages/), and links the pause overlay's home to leaving a run.
#include "app/Gameplay.h"

namespace Mellop::Core {

class PracticeStep {
public:
    static constexpr const char* ObjectName = "Practice";

    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
