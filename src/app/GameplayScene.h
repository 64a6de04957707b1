#pragma once
// The gameplay scene "Gameplay", built from the content and the templates, one subsystem at a time
// in the order the game starts up: the shared content, the view, the round rules, the music, the
// sounds, the screen controller, the playfield (game area, touch, catcher, dividers, floor, walls,
// the ring of thirty catchables), the decorations that dance to the music and the progression store
// (spawned once). Every part that reads the save waits for the store's `initiated` before it starts.
//
// The same scene runs in the window and headless: the caller gives the sound output (the device's
// or a pulled one) and drives the frames (WindowDriver, HeadlessDriver). Content is loaded from the
// built content root (Platform::ContentRoot); its problems are logged, and the game goes on with
// the defaults of whatever was wrong.
#include "app/Gameplay.h"
#include "app/GameplayOptions.h"
#include "content/ContentProblems.h"

namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class GameplayScene {
public:
    static constexpr const char* Name = "Gameplay";

    // Builds the scene into an empty `scene`; the references it returns belong to the scene. Throws
    // std::invalid_argument without a sound output, and std::runtime_error when the registry itself
    // (config/MasterManager.json) cannot be read: without it there is nothing to play.
    static Gameplay Build(Platform::Scene& scene, const GameplayOptions& options);
};

}  // namespace Mellop::Core
