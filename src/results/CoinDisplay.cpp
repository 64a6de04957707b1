/*
 * Polls the balance each frame and rewrites the label only when the shown number changes. Awake
 * must come first, as it checks the links and stores the scale that pops start from.
 */
#include "results/CoinDisplay.h"

#include <algorithm>
#include <stdexcept>

#include "core/CoinFlight.h"
#include "core/CoinInventory.h"
#include "hud/ScalePop.h"
#include "platform/NumberFormat.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void CoinDisplay::Awake() {
    if (inventory == nullptr || coinText == nullptr) {
        throw std::logic_error("CoinDisplay needs the inventory and its label");
    }
    if (scalePopCurve.empty()) {
        scalePopCurve = ScalePop::DefaultCurve();
    }
    if (scalePopRect != nullptr) {
        const Platform::Vector3 s = scalePopRect->localScale();
        initScale_ = {s.x, s.y};
    }
}

int CoinDisplay::shown() const {
    // Coins spent while a flight runs may leave fewer in the balance than are still flying.
    return std::max(inventory->Coins() - (flight != nullptr ? flight->coinsInFlight() : 0), 0);
}

void CoinDisplay::Update() {
    const int coins = shown();
    if (coins == shown_) {
        return;
    }
    // shown_ starts at -1, which shown() never returns, so the first frame writes the label but
    // does not pop.
    const bool first = shown_ < 0;
    shown_ = coins;
    coinText->SetText(Platform::NumberFormat::N0(coins));
    if (!first && scalePopRect != nullptr) {
        // Coins can land faster than a pop lasts; the old one is stopped so that two never scale
        // the same picture.
        StopSequence(pop_);
        pop_ =
            StartSequence(ScalePop::Run(*scalePopRect, initScale_, scalePopCurve, scalePopDuration, time()));
    }
}

}  // namespace Mellop::Core
