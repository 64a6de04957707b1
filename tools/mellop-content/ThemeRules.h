#pragma once
// The rules of the themes. Each theme record: a name on the themes page, a price, the sprites
// every theme draws (catcher, catchable, mini catchable, squashed catchable, floor divider) as
// existing files, its optional background and back bit likewise, and splat and dink sounds (lists
// the game picks a random entry of, so not empty) that are playable and sound at once.
// The list: not empty, each theme once, at least one that a new save may start with
// (`canBeFirstTheme`), and "Catchable20", which every new save unlocks.
#include <string>
#include <vector>

#include "CheckContext.h"
#include "core/GameTheme.h"

namespace Mellop::Core {

class ThemeRules {
public:
    // The theme every new save unlocks beside its first theme.
    static constexpr const char* AlwaysUnlocked = "Catchable20";

    static void Check(const GameTheme& theme, CheckContext& context);
    static void CheckList(const std::vector<GameTheme>& themes, const std::string& gameDataFile,
                          CheckContext& context);
};

}  // namespace Mellop::Core
