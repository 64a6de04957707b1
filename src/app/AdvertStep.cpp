#include "app/AdvertStep.h"

#include "services/AdvertAssembly.h"

namespace Mellop::Core {

void AdvertStep::Build(Gameplay& g, AdService* service) {
    AdvertAssembly::Build(g, service);
}

}  // namespace Mellop::Core
