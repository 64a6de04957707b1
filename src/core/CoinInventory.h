#pragma once
// The coin balance facade (PlayerInventory of the progression store): read it and change it.
// IncrementCoins adds (negative to spend), announces the change, and does not write the save.
namespace Mellop::Core {

class CoinInventory {
public:
    virtual ~CoinInventory() = default;
    virtual int Coins() const = 0;
    virtual void IncrementCoins(int amount) = 0;
};

}  // namespace Mellop::Core
