#pragma once
// The rewarded advert of the game: initialises the advertising service for the running platform,
// keeps one advert loaded, shows it on request and says how the showing ended through `adOpen` and
// `didComplete`. Shown with a reward (the songs and themes pages' advert buttons), a showing
// watched to the end pays `coinsForAd` itself, twice that during event 1 of the remote
// configuration, through the coin flight (at once into the balance, saved, without one). One per
// run.
//
// What it holds to, whatever the service does:
// - A new advert is loaded after every outcome of a showing, and a failed load is tried again
//   after a delay that doubles from LoadRetrySeconds up to MaxLoadRetrySeconds.
// - A showing that has not reported after `showWatchdogSeconds` of real time ends as not watched,
//   so whoever waits for `adOpen` to clear never waits for ever.
// - ShowAd while an advert is open does nothing; a completion pays exactly once per showing.
#include <string>

#include "core/RewardedAdvert.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "services/AdService.h"

namespace Mellop::Core {

class CoinFlight;
class CoinInventory;
class PlayerProgress;

class AdManager : public Platform::Component,
                  public RewardedAdvert,
                  public AdServiceListener,
                  public Platform::SingleInstance<AdManager> {
public:
    // Seconds of game time from start to the initialisation, and from it to the first load.
    static constexpr float StartDelay = 0.2f;
    static constexpr float LoadRetrySeconds = 2.0f;
    static constexpr float MaxLoadRetrySeconds = 64.0f;
    // Rewarded adverts run for at most a minute; a showing silent for longer has gone astray.
    static constexpr float ShowWatchdogSeconds = 90.0f;
    static constexpr int DefaultCoinsForAd = 500;

    // What the advert state says to a script: nothing loaded, one loaded, one showing.
    enum class State { None, Loaded, Showing };

    // Account identifiers at the advertising service (configuration) and the placements.
    std::string _androidGameId = "mellop-android";
    std::string _iOSGameId = "mellop-ios";
    bool _testMode = true;
    std::string _adUnitIiOS = "Rewarded_iOS";
    std::string _adUnitIdAndroid = "Rewarded_Android";

    // Wired when the scene is built. The service is required; without a flight the coins go into
    // the inventory at once and the progress is saved.
    AdService* service = nullptr;
    CoinFlight* coinFlight = nullptr;
    CoinInventory* inventory = nullptr;
    PlayerProgress* progress = nullptr;
    int coinsForAd = DefaultCoinsForAd;
    float showWatchdogSeconds = ShowWatchdogSeconds;

    // RewardedAdvert.
    void ShowAd(bool _giveReward) override;
    bool adOpen() const override { return _adOpen; }
    bool didComplete() const override { return _didComplete; }

    State state() const;
    const std::string& gameId() const { return _gameId; }
    const std::string& adUnitId() const { return _adUnitId; }
    // Seconds until the next try after a failed load (the one after this will wait twice as long).
    float loadRetryDelay() const { return _retryDelay; }

    // AdServiceListener.
    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnFailedToLoad(const std::string& placement, const std::string& error,
                        const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, ShowCompletionState state) override;

    void Awake() override;
    void Start() override;

private:
    Platform::Sequence StartUpSequence();
    Platform::Sequence RetrySequence(float delay);
    Platform::Sequence WatchdogSequence(float seconds);
    void Initialize();
    void LoadAd();
    // The end of a showing, whatever it was: closed, and the next advert asked for.
    void EndShowing();
    void PayReward();

    std::string _gameId;
    std::string _adUnitId = "Rewarded_iOS";
    bool firstLoad = false;
    bool giveReward = false;
    bool _didComplete = false;
    bool _adOpen = false;
    bool _loaded = false;
    bool _loading = false;
    float _retryDelay = LoadRetrySeconds;
    Platform::SequenceHandle _retry;
    Platform::SequenceHandle _watchdog;
};

}  // namespace Mellop::Core
