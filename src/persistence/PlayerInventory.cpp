/*
 * Reads and changes the coin balance in the current SaveSystem's record, looking the system up on
 * each call.
 */
#include "persistence/PlayerInventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "persistence/SaveSystem.h"

namespace Mellop::Core {

int PlayerInventory::Coins() const {
    const SaveSystem* store = SaveSystem::instance();
    return store != nullptr ? store->saveData.coins : 0;
}

void PlayerInventory::IncrementCoins(int amount) {
    SaveSystem* store = SaveSystem::instance();
    if (store == nullptr) {
        throw std::logic_error("PlayerInventory: coins changed before the save system started");
    }
    // 64 bits can hold the sum of any two 32-bit values: 2147483647 + 1 comes out whole and is
    // then clamped back to 2147483647.
    const std::int64_t sum = std::int64_t{store->saveData.coins} + amount;
    store->saveData.coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    OnCoinsUpdated.Raise();
}

}  // namespace Mellop::Core
