#pragma once
// The coin flight as the rest of the game starts it (CoinAnimation of the results): coins fly from
// the middle of the screen into the coin counter, which counts them up one by one as they land.
// Whoever pays coins a player should watch arrive (an advert's reward, a present, a gift) goes
// through it. The coins are the player's from the call on: they are added to the balance at once,
// and the caller writes the save then, in the same write as whatever says they were given (a
// gift's flag), so a game closed or killed mid-flight loses none and no gift is paid twice. The
// flight only shows them.
namespace Mellop::Core {

class CoinFlight {
public:
    virtual ~CoinFlight() = default;
    // Pays `amount` coins now and flies them into the counter after `delay` seconds of game time.
    virtual void GiveCoins(int amount, float delay) = 0;
    // Pays `amount` coins now; their flight waits for FlyHeldCoins (the present pays on the
    // player's choice and bursts into its coins when its own animation ends).
    virtual void HoldCoins(int amount) = 0;
    // Starts the flight of the coins held so far.
    virtual void FlyHeldCoins() = 0;
    // A flight is under way (its coins not all landed yet).
    virtual bool animationRunning() const = 0;
    // Coins paid whose flight has not landed them yet: the counter shows the balance less these.
    virtual int coinsInFlight() const = 0;
};

}  // namespace Mellop::Core
