/*
 * Builds the coin counter from a plate, an icon and a label, then wires the last two to a
 * CoinDisplay that keeps them current. CoinPlace matches the default coinPos of CoinAnimation, so
 * the coins land on the plate only while the two agree.
 */
#include "results/CoinCounterLayout.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"
#include "results/CoinDisplay.h"
#include "ui/ScreenParts.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::Vector2;

// Across from the top-left corner button: the plate, the coin at its left end, the balance to the
// coin's right.
constexpr Vector2 CoinPlace{330.0f, 840.0f};
constexpr Vector2 CoinSize{384.0f, 120.0f};
constexpr Vector2 CoinIconPlace{183.0f, 840.0f};
constexpr Vector2 CoinIconSize{110.0f, 110.0f};
constexpr Vector2 CoinTextPlace{360.0f, 840.0f};
constexpr Vector2 CoinTextSize{240.0f, 100.0f};
constexpr float CoinTextFont = 56.0f;

}  // namespace

CoinDisplay& CoinCounterLayout::Build(ScreenParts& parts, UiScreen& canvas, const CoinInventory* inventory) {
    parts.Picture(canvas, "coinCounter", Group::One, CoinPlace, CoinSize, "ui/coin-counter.svg");
    Platform::Image& icon =
        parts.Picture(canvas, "coinIcon", Group::One, CoinIconPlace, CoinIconSize, "art/catchable/coin.svg");
    // Starts empty; the first Update of CoinDisplay writes the balance.
    Platform::TextLabel& amount = parts.Label(canvas, "coinAmount", Group::One, CoinTextPlace, CoinTextSize,
                                              "", CoinTextFont, ScreenParts::Paper);
    // The inventory and the label must be set before Awake runs, which throws without them. flight
    // stays null here, and until it is set the counter shows the full balance.
    auto& count = canvas.gameObject().AddComponent<CoinDisplay>();
    count.inventory = inventory;
    count.coinText = &amount;
    count.scalePopRect = &icon.rectTransform();
    return count;
}

}  // namespace Mellop::Core
