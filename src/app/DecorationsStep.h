#pragma once
// The gameplay scene's step that builds the dancing decorations (playfield/): it gives the
// feature what it needs of the parts built before it, records what the feature hands on, and links
// it to the other features.
#include "app/Gameplay.h"

namespace Mellop::Core {

struct Decorations;

class DecorationsStep {
public:
    // Needs the shared content, the round rules, the music and the playfield. With
    // `tuneFromContent` the record comes from the content (its problems join the content's);
    // without, nothing is decorated.
    static void Build(Gameplay& g);
    // The same with a record of the caller's.
    static void Build(Gameplay& g, const Decorations& record);
};

}  // namespace Mellop::Core
