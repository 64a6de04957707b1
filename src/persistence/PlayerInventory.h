#pragma once
// The coin balance: `coins` of the progression store's live record, read and changed here and
// announced by OnCoinsUpdated. Holds no copy of the balance and never saves; callers that spend
// check the balance first.
#include "core/CoinInventory.h"
#include "platform/Event.h"

namespace Mellop::Core {

class PlayerInventory : public CoinInventory {
public:
    Platform::Event<> OnCoinsUpdated;

    // The balance of the single progression store; 0 while there is none.
    int Coins() const override;
    // Adds amount (negative to spend), then fires OnCoinsUpdated. The balance stops at the ends of
    // its 32-bit range rather than wrap. Throws std::logic_error without a progression store.
    void IncrementCoins(int amount) override;
};

}  // namespace Mellop::Core
