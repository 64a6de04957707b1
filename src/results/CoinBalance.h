#pragma once
// A plain label of the coin balance in the "n0" format, written when it is shown (the offer
// overlays of the end screen show it).
#include "platform/Component.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class CoinInventory;

class CoinBalance : public Platform::Component {
public:
    // Wired when the label is built.
    const CoinInventory* inventory = nullptr;
    Platform::TextLabel* txt = nullptr;

    void OnEnable() override;
};

}  // namespace Mellop::Core
