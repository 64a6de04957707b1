#pragma once
// The coin flight as the rest of the game starts it (CoinAnimation of the results): coins fly from
// the middle of the screen into the coin counter and are credited to the balance one by one as they
// land. Whoever pays coins a player should watch arrive (an advert's reward, a present, a gift)
// goes through it; coins are never lost by it (those in flight when the game closes are credited).
namespace Mellop::Core {

class CoinFlight {
public:
    virtual ~CoinFlight() = default;
    // Starts a flight of `amount` coins after `delay` seconds of game time.
    virtual void GiveCoins(int amount, float delay) = 0;
    // A flight is under way (its coins not all credited yet).
    virtual bool animationRunning() const = 0;
};

}  // namespace Mellop::Core
