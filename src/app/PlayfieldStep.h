#pragma once
// The gameplay scene's step that builds the game area, touch, catcher, floor, walls and the pool
// (playfield/): it gives the feature what it needs of the parts built before it, records what the feature
// hands on, and links it to the other features.
#include "app/Gameplay.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Core {

class PlayfieldStep {
public:
    // Every step. Needs the view, the round rules, the clock and the screen controller.
    static void Build(Gameplay& g);

    // The steps of the playfield one by one (PlayfieldAssembly's), for a test that builds a part of
    // it: each needs what Build needs, and the parts of the steps before it in `g`.
    static void BuildArea(Gameplay& g);
    static void BuildTouch(Gameplay& g);
    static ComponentTemplate<Catcher> CatcherTemplateOf(Gameplay& g);
    static void SpawnCatcher(Gameplay& g);
    static void BuildFixtures(Gameplay& g);
    static void BuildPool(Gameplay& g);
};

}  // namespace Mellop::Core
