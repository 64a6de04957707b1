#pragma once
// The gameplay scene's step that builds the rewarded advert over the house adverts (services/): it gives the
// feature what it needs of the parts built before it, records what the feature hands on, and links
// it to the other features.
#include "app/Gameplay.h"

namespace Mellop::Core {

class AdService;
class AdvertStep {
public:
    static void Build(Gameplay& g, AdService* service = nullptr);
};

}  // namespace Mellop::Core
