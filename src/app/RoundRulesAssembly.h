#pragma once
// The round rules: the game manager, the game session and the game settings, with the drop
// patterns that write the session's flip flag. They are wired to every interface slot of the
// Gameplay that is filled (the stand-ins of a test, or the scene's own parts); the parts made by
// later steps (music, playfield, screens) are wired in by those steps.
#include "app/Gameplay.h"

namespace Mellop::Core {

class RoundRulesAssembly {
public:
    static constexpr const char* ManagerName = "Game Manager";
    static constexpr const char* SessionName = "Game Session";
    static constexpr const char* SettingsName = "Game Settings";

    // Needs the shared content (ContentAssembly). With `tuneFromContent`, the tuning comes from the
    // content's config/ records and their problems join the content's.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
