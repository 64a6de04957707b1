#pragma once
// The view of the gameplay scene: the playfield camera, and the theme's backdrop behind the
// playfield (the round rules' scenery).
#include "app/Gameplay.h"

namespace Mellop::Core {

class ViewAssembly {
public:
    static constexpr const char* CameraName = "Main Camera";
    // Orthographic, 5 world units from the centre of the view to its top, looking at the playfield
    // plane from z = -10.
    static constexpr float CameraSize = 5.0f;
    static constexpr float CameraZ = -10.0f;

    // Needs the shared content (ContentAssembly); sets `camera`, `backdrop` and `scenery`.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
