#pragma once
// The gameplay scene's step that builds the end and present screens, the coin flight and Home's card
// (results/): it gives the feature what it needs of the parts built before it, records what the feature hands
// on, and links it to the other features.
#include "app/Gameplay.h"

namespace Mellop::Core {

class ResultsStep {
public:
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
