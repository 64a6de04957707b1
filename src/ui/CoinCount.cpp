/*
 * Rewrites the label only when the balance differs from the last one shown; starting at -1 gets a
 * balance of 0 written too.
 */
#include "ui/CoinCount.h"

#include "core/CoinInventory.h"
#include "platform/NumberFormat.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void CoinCount::Update() {
    if (inventory == nullptr || label == nullptr) {
        return;
    }
    const int coins = inventory->Coins();
    if (coins != shown_) {
        shown_ = coins;
        label->SetText(Platform::NumberFormat::N0(coins));
    }
}

}  // namespace Mellop::Core
