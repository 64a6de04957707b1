#pragma once
// The always-visible coin counter at the top right of the screens: its plate, the coin that pops
// as coins arrive, and the balance (CoinDisplay), laid on the coin counter's sliding canvas, which
// the screens make.
namespace Mellop::Core {

class CoinDisplay;
class CoinInventory;
class ScreenParts;
class UiScreen;

class CoinCounterLayout {
public:
    // Puts the counter on `canvas`; the balance is the inventory's (required by the display).
    static CoinDisplay& Build(ScreenParts& parts, UiScreen& canvas, const CoinInventory* inventory);
};

}  // namespace Mellop::Core
