#pragma once
// The rewarded advert as its callers use it (AdManager of the services): the songs and themes
// pages' advert buttons show one that pays its own reward through the coin flight; the present
// screen shows one that pays nothing by itself and reads whether it was watched to the end.
// Callers poll `adOpen` until it clears; every outcome clears it.
namespace Mellop::Core {

class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;
    // Shows an advert; with `giveReward` a completed one flies the advert's coins. Ignored while
    // one is open.
    virtual void ShowAd(bool giveReward) = 0;
    // An advert is showing or being attempted.
    virtual bool adOpen() const = 0;
    // The last showing was watched to the end.
    virtual bool didComplete() const = 0;
};

}  // namespace Mellop::Core
