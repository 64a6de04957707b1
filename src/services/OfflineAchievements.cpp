/*
 * Remembers unlocked keys in a set; only an insert that adds a key reaches the log.
 */
#include "services/OfflineAchievements.h"

#include "platform/Log.h"

namespace Mellop::Core {

void OfflineAchievements::UnlockAchievement(const std::string& id) {
    if (unlocked_.insert(id).second) {
        Platform::Log::Info("Achievement " + id + " unlocked (no game services)");
    }
}

}  // namespace Mellop::Core
