/*
 * Drives a rewarded advert as a small state machine whose steps are the service's answers. Start
 * runs a delayed sequence that initialises the service and asks for the first advert; from then on
 * OnAdLoaded or OnFailedToLoad settles each load, and ShowAd opens a showing. Completion, failure
 * and the watchdog all close it through EndShowing, which asks for the next advert. The flags
 * _loading, _loaded and _adOpen are shared by these paths and are set before the service is
 * called, since it may answer inside the call.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/CoinFlight.h"
#include "core/CoinInventory.h"
#include "core/PlayerProgress.h"
#include "platform/DeviceIdentity.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/GameConfigManager.h"
#include "services/MellopConfig.h"

namespace Mellop::Core {
namespace {}  // namespace

void AdManager::Awake() {
    if (!RegisterInstance(this)) {
        gameObject().scene().Destroy(gameObject());
    }
}

void AdManager::Start() {
    if (instance() != this) {
        return;
    }
    if (service == nullptr) {
        throw std::logic_error("AdManager needs an advertising service");
    }
    StartSequence(StartUpSequence());
}

// The load does not wait for the initialisation's answer, only for a second StartDelay:
// initialised at 0.2 s, loaded at 0.4 s. A load that the service reports as failed is picked up by
// the retry.
Platform::Sequence AdManager::StartUpSequence() {
    co_await Platform::WaitForSeconds{StartDelay};
    Initialize();
    co_await Platform::WaitForSeconds{StartDelay};
    LoadAd();
}

void AdManager::Initialize() {
    const bool ios = Platform::DeviceIdentity::IsIos();
    _gameId = ios ? _iOSGameId : _androidGameId;
    _adUnitId = ios ? _adUnitIiOS : _adUnitIdAndroid;
    service->Initialize(_gameId, _testMode, *this);
}

void AdManager::LoadAd() {
    if (_loading || _loaded) {
        return;
    }
    // Set before the call, because an answer given inside Load clears it; set afterwards it would
    // stay true and block every later load.
    _loading = true;
    service->Load(_adUnitId, *this);
}

AdManager::State AdManager::state() const {
    // Showing comes first, since a load still under way when ShowAd ran can set _loaded during the
    // showing.
    if (_adOpen) {
        return State::Showing;
    }
    return _loaded ? State::Loaded : State::None;
}

void AdManager::ShowAd(bool _giveReward) {
    if (_adOpen) {
        return;
    }
    giveReward = _giveReward;
    _didComplete = false;
    _adOpen = true;
    // Marks the showing as not yet settled. Each ending clears it, so a completion repeated, or
    // arriving after the watchdog gave up, finds it false and pays nothing.
    firstLoad = true;
    _loaded = false;
    StopSequence(_watchdog);
    _watchdog = StartSequence(WatchdogSequence(showWatchdogSeconds));
    service->Show(_adUnitId, *this);
}

Platform::Sequence AdManager::WatchdogSequence(float seconds) {
    co_await Platform::WaitForSecondsRealtime{seconds};
    if (_adOpen) {
        Platform::Log::Info("Ad Unit " + _adUnitId + " did not report its end; taken as not watched");
        firstLoad = false;
        EndShowing();
    }
}

Platform::Sequence AdManager::RetrySequence(float delay) {
    co_await Platform::WaitForSecondsRealtime{delay};
    LoadAd();
}

void AdManager::EndShowing() {
    _adOpen = false;
    StopSequence(_watchdog);
    LoadAd();
}

void AdManager::PayReward() {
    int amount = coinsForAd;
    // With the default of 500 coins, a watched advert pays 1000 during this event.
    if (GameConfigManager::config.eventID == DoubleRewardsEvent) {
        amount *= 2;
    }
    // The flight puts the coins in the balance at once and only shows them landing.
    if (coinFlight != nullptr) {
        coinFlight->GiveCoins(amount, 0.0f);
    } else if (inventory != nullptr) {
        inventory->IncrementCoins(amount);
    } else {
        return;
    }
    if (progress != nullptr) {
        progress->Save();
    }
}

void AdManager::OnInitializationComplete() {
    Platform::Log::Info("Advertising initialisation complete");
}

void AdManager::OnInitializationFailed(const std::string& error, const std::string& message) {
    Platform::Log::Info("Advertising initialisation failed: " + error + " - " + message);
}

void AdManager::OnAdLoaded(const std::string& placement) {
    Platform::Log::Info("Ad Loaded: " + placement);
    _loading = false;
    _loaded = true;
    _retryDelay = LoadRetrySeconds;
}

void AdManager::OnFailedToLoad(const std::string& placement, const std::string& error,
                               const std::string& message) {
    Platform::Log::Info("Error loading Ad Unit " + placement + ": " + error + " - " + message);
    _loading = false;
    _loaded = false;
    // At most one retry is kept pending. The delay is used first and doubled afterwards, so
    // failures in a row wait 2, 4, 8, 16, 32 and then 64 seconds, until a successful load sets it
    // back to 2.
    StopSequence(_retry);
    _retry = StartSequence(RetrySequence(_retryDelay));
    _retryDelay = std::min(_retryDelay * 2.0f, MaxLoadRetrySeconds);
}

void AdManager::OnShowFailure(const std::string& placement, const std::string& error,
                              const std::string& message) {
    Platform::Log::Info("Error showing Ad Unit " + placement + ": " + error + " - " + message);
    firstLoad = false;
    EndShowing();
}

void AdManager::OnShowStart(const std::string&) {}

void AdManager::OnShowClick(const std::string&) {}

void AdManager::OnShowComplete(const std::string& placement, ShowCompletionState completion) {
    if (placement == _adUnitId && completion == ShowCompletionState::Completed) {
        if (!firstLoad) {
            return;
        }
        firstLoad = false;
        Platform::Log::Info("Rewarded advert completed");
        _didComplete = true;
        if (giveReward) {
            PayReward();
        }
        EndShowing();
        return;
    }
    // Reached by a skipped or unknown ending, or one for another placement: it closes an open
    // showing without reward, and _didComplete keeps the false that ShowAd gave it.
    if (!_adOpen) {
        return;
    }
    firstLoad = false;
    EndShowing();
}

}  // namespace Mellop::Core
