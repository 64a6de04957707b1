#pragma once
// The first step of the gameplay scene: the object that holds what the scene shares (the registry
// and its problems, sprites, clips, the template catalogue, the beat phases, the drop patterns and
// the stand-ins of parts still to come), made first so that it outlives every other object.
#include "app/Gameplay.h"
#include "app/GameplayOptions.h"

namespace Mellop::Core {

class ContentAssembly {
public:
    static constexpr const char* ObjectName = "Gameplay Content";

    // The built content: the registry and tuning from the content root, the chosen song, difficulty
    // and theme, the vibration given, the effect templates. Throws std::runtime_error when the
    // registry itself (config/MasterManager.json) cannot be read: without it there is nothing to play.
    static void Build(Gameplay& g, const GameplayOptions& options);

    // The holder alone, with the interface slots set to the scene's own parts (the round's sounds,
    // the template catalogue, the instant transition, no vibration, the chosen play over the store,
    // the coin inventory, the word templates); a test then puts its stand-ins over the ones it
    // replaces and its registry into `registry`.
    static void BuildShared(Gameplay& g);

    // Reports the template names of the records that the catalogue does not have, then logs every
    // content problem; the last step, once every template is in the catalogue.
    static void CheckTemplates(Gameplay& g);
};

}  // namespace Mellop::Core
