#pragma once
// The platform achievements as the game unlocks them, by fixed key ("Dink10", "Dink20", ...). The
// game services facade answers it; unlocking is fire and forget, and without the services it does
// nothing.
#include <string>

namespace Mellop::Core {

class Achievements {
public:
    virtual ~Achievements() = default;
    virtual void UnlockAchievement(const std::string& id) = 0;
};

}  // namespace Mellop::Core
