#pragma once
// The playfield: the game area, the touch manager, the catcher, the scene builder's fixed parts
// (dividers, floor, walls) and the ring of catchables. Build makes all of it in that order; a test
// of one part of the playfield makes the steps it needs, in the same order.
#include "app/Gameplay.h"

namespace Mellop::Core {

class PlayfieldAssembly {
public:
    static constexpr const char* AreaName = "Game Area";
    static constexpr const char* TouchName = "Touch Manager";
    static constexpr const char* BuilderName = "Scene Builder";
    static constexpr const char* PoolName = "Pooled Catchables";
    // The pool's size.
    static constexpr int PoolCount = 30;

    // Every step. Needs the view, the round rules, the clock and the screen controller.
    static void Build(Gameplay& g);

    // The game area, measured from the camera: the round rules' `playfieldArea` and the `bounds`.
    static void BuildArea(Gameplay& g);
    // The touch manager; needs the camera and the `gameplayScreen`.
    static void BuildTouch(Gameplay& g);
    // The catcher's template, as the template manager names it: the registry's `catcher` name
    // gets the catcher's template (and the catalogue has it under that name); an empty name: no
    // catcher. The scene builder spawns it.
    static ComponentTemplate<Catcher> CatcherTemplateOf(Gameplay& g);
    // The catcher alone, on the floor line at the middle, for a test without the scene builder.
    static void SpawnCatcher(Gameplay& g);
    // The scene builder: dividers, the catcher (when the registry names one), floor and walls.
    static void BuildFixtures(Gameplay& g);
    // The ring of catchables: the round rules' `catchables`.
    static void BuildPool(Gameplay& g);
};

}  // namespace Mellop::Core
