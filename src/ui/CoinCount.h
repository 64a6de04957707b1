#pragma once
// The coin counter's number: the saved balance in the "n0" format, written again whenever it
// changes (it is read once a frame, so every way the balance changes shows).
#include "platform/Component.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class CoinInventory;

class CoinCount : public Platform::Component {
public:
    // Wired when the counter is built.
    const CoinInventory* inventory = nullptr;
    Platform::TextLabel* label = nullptr;

    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace Mellop::Core
