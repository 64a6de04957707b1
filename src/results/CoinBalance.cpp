/*
 * Reads the balance on each enable and not in between, so later changes wait for the next showing.
 */
#include "results/CoinBalance.h"

#include "core/CoinInventory.h"
#include "platform/NumberFormat.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void CoinBalance::OnEnable() {
    if (txt != nullptr && inventory != nullptr) {
        txt->SetText(Platform::NumberFormat::N0(inventory->Coins()));
    }
}

}  // namespace Mellop::Core
