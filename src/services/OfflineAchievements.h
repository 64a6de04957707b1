#pragma once
// The achievements while the game runs without the platform's game services: an unlock is noted
// once per run in the log and goes nowhere else.
#include <set>
#include <string>

#include "core/Achievements.h"

namespace Mellop::Core {

class OfflineAchievements : public Achievements {
public:
    void UnlockAchievement(const std::string& id) override;

    const std::set<std::string>& unlocked() const { return unlocked_; }

private:
    std::set<std::string> unlocked_;
};

}  // namespace Mellop::Core
