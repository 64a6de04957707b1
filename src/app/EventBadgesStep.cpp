#include "app/EventBadgesStep.h"

#include "services/EventBadgesAssembly.h"

namespace Mellop::Core {

void EventBadgesStep::Build(Gameplay& g) {
    EventBadgesAssembly::Build(g);
}

}  // namespace Mellop::Core
