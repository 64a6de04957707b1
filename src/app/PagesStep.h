#pragma once
// The gameplay scene's step that builds the songs, themes and settings pages (pages/): it gives the
// feature what it needs of the parts built before it, records what the feature hands on, and links
// it to the other features.
#include "app/Gameplay.h"

namespace Mellop::Core {

class PagesStep {
public:
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
