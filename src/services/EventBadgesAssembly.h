#pragma once
// The event markers on Home: a present on the themes button while the seasonal gift waits there
// (event 2, until the gift is paid), and a "x2" on the songs button while adverts pay double
// (event 1). They follow the remote configuration as it arrives.
#include "app/Gameplay.h"

namespace Mellop::Core {

class EventBadgesAssembly {
public:
    // Needs the screens, the remote configuration and the progression store.
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
