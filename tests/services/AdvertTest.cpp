// The rewarded advert over a service that does as it is told: it pays a watched showing exactly
// once (twice the coins during event 1), loads again after every outcome, tries a failed load
// again later and later, and never leaves a caller waiting on a showing that does not report. The
// house adverts: closed early is skipped, watched to the end is completed, at any frame rate.
#include <gtest/gtest.h>

#include <vector>

#include "BuildTree.h"
#include "core/CoinFlight.h"
#include "core/CoinInventory.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Localization.h"
#include "platform/Scene.h"
#include "services/AdForCoinsText.h"
#include "services/AdManager.h"
#include "services/GameConfigManager.h"
#include "services/HouseAdverts.h"
#include "services/ScriptedAdService.h"

namespace Mellop::Core {
namespace {

using Outcome = ScriptedAdService::ShowOutcome;

struct FlightLog : CoinFlight {
    std::vector<int> flights;
    void GiveCoins(int amount, float delay) override {
        EXPECT_EQ(delay, 0.0f);
        flights.push_back(amount);
    }
    void HoldCoins(int amount) override { flights.push_back(amount); }
    void FlyHeldCoins() override {}
    bool animationRunning() const override { return false; }
    int coinsInFlight() const override { return 0; }
};

struct Balance : CoinInventory {
    int coins = 0;
    int Coins() const override { return coins; }
    void IncrementCoins(int amount) override { coins += amount; }
};

// An advert manager in a scene of its own, started up (initialised and loaded).
struct Adverts {
    Platform::Scene scene;
    Platform::HeadlessDriver driver;
    ScriptedAdService service;
    FlightLog flight;
    Balance balance;
    AdManager* ads = nullptr;

    explicit Adverts(float frameTime = 1.0f / 60.0f, bool withFlight = true, int failingLoads = 0)
        : driver(scene, frameTime) {
        service.failingLoads = failingLoads;
        scene.Create("Adverts", [&](Platform::GameObject& o) {
            ads = &o.AddComponent<AdManager>();
            ads->service = &service;
            ads->coinFlight = withFlight ? &flight : nullptr;
            ads->inventory = &balance;
        });
        driver.RunSeconds(0.5f);
    }
    ~Adverts() { GameConfigManager::config = MellopConfig(); }
};

TEST(AdManager, StartsByInitialisingAndLoadingTheRunningPlatformsPlacement) {
    Adverts a;
    EXPECT_EQ(a.service.initializeCalls, 1);
    EXPECT_EQ(a.service.loadCalls, 1);
    EXPECT_EQ(a.service.lastPlacement, "Rewarded_Android");
    EXPECT_EQ(a.ads->gameId(), a.ads->_androidGameId);
    EXPECT_EQ(a.ads->state(), AdManager::State::Loaded);
}

TEST(AdManager, ASkippedAdvertThenAWatchedOnePaysExactlyOnce) {
    Adverts a;
    a.service.nextShow = Outcome::Skipped;
    a.ads->ShowAd(true);
    EXPECT_FALSE(a.ads->adOpen());
    EXPECT_FALSE(a.ads->didComplete());
    EXPECT_TRUE(a.flight.flights.empty());
    EXPECT_EQ(a.ads->state(), AdManager::State::Loaded);  // loaded again after the skip

    a.service.nextShow = Outcome::Completed;
    a.service.completionReports = 2;  // the second report of one showing pays nothing
    a.ads->ShowAd(true);
    EXPECT_FALSE(a.ads->adOpen());
    EXPECT_TRUE(a.ads->didComplete());
    EXPECT_EQ(a.flight.flights, std::vector<int>{AdManager::DefaultCoinsForAd});
    EXPECT_EQ(a.service.loadCalls, 3);
    a.driver.RunSeconds(1.0f);
    EXPECT_EQ(a.flight.flights.size(), 1u);
}

TEST(AdManager, WhatAWatchedAdvertPaysByItself) {
    struct Case {
        const char* what;
        std::int32_t eventID;
        bool giveReward;
        bool withFlight;
        std::vector<int> flights;
        int credited;
    };
    const std::vector<Case> cases = {
        {"no event", 0, true, true, {500}, 0},
        {"double rewards", 1, true, true, {1000}, 0},
        {"the seasonal gift", 2, true, true, {500}, 0},
        {"the present screen pays its own", 1, false, true, {}, 0},
        {"no coin flight: into the balance", 1, true, false, {}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Adverts a(1.0f / 60.0f, c.withFlight);
        GameConfigManager::config.eventID = c.eventID;
        a.ads->ShowAd(c.giveReward);
        EXPECT_TRUE(a.ads->didComplete());
        EXPECT_EQ(a.flight.flights, c.flights);
        EXPECT_EQ(a.balance.coins, c.credited);
    }
}

TEST(AdManager, EveryFailedShowingEndsUnwatchedAndLoadsTheNext) {
    for (Outcome outcome : {Outcome::Skipped, Outcome::Unknown, Outcome::Failed}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        Adverts a;
        a.service.nextShow = outcome;
        a.ads->ShowAd(true);
        EXPECT_FALSE(a.ads->adOpen());
        EXPECT_FALSE(a.ads->didComplete());
        EXPECT_TRUE(a.flight.flights.empty());
        EXPECT_EQ(a.service.loadCalls, 2);
        EXPECT_EQ(a.ads->state(), AdManager::State::Loaded);
    }
}

TEST(AdManager, AShowThatNeverReportsEndsAfterTheWatchdogAtAnyFrameRate) {
    for (float fps : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        Adverts a(1.0f / fps);
        a.ads->showWatchdogSeconds = 3.0f;
        a.service.nextShow = Outcome::Silent;
        a.ads->ShowAd(true);
        EXPECT_EQ(a.ads->state(), AdManager::State::Showing);
        a.ads->ShowAd(true);  // ignored while one is open
        EXPECT_EQ(a.service.showCalls, 1);
        a.driver.RunSeconds(2.8f);
        EXPECT_TRUE(a.ads->adOpen());
        a.driver.RunSeconds(0.4f);
        EXPECT_FALSE(a.ads->adOpen());
        EXPECT_FALSE(a.ads->didComplete());
        EXPECT_EQ(a.ads->state(), AdManager::State::Loaded);
        // A completion that comes after all pays nothing.
        a.ads->OnShowComplete(a.ads->adUnitId(), ShowCompletionState::Completed);
        EXPECT_FALSE(a.ads->didComplete());
        EXPECT_TRUE(a.flight.flights.empty());
    }
    // One long frame past the watchdog ends it too.
    Adverts a;
    a.ads->showWatchdogSeconds = 3.0f;
    a.service.nextShow = Outcome::Silent;
    a.ads->ShowAd(false);
    for (int i = 0; i < 10 && a.ads->adOpen(); ++i) {
        a.driver.SetFrameTime(1.0f / 3.0f);
        a.driver.RunFrames(1);
    }
    EXPECT_FALSE(a.ads->adOpen());
}

TEST(AdManager, AFailedLoadIsTriedAgainAfterALongerWaitEachTime) {
    Adverts a(1.0f / 60.0f, true, 3);
    EXPECT_EQ(a.service.loadCalls, 1);
    EXPECT_EQ(a.ads->state(), AdManager::State::None);
    // Tries after 2 s, then 4 s more, then 8 s more; the fourth load succeeds.
    // The first load went out 0.4 s after start, and the fixture has run 0.5 s.
    const std::vector<std::pair<float, int>> steps = {{1.7f, 1}, {0.4f, 2}, {3.6f, 2}, {0.4f, 3},
                                                      {7.6f, 3}, {0.4f, 4}, {30.0f, 4}};
    for (const auto& [seconds, loads] : steps) {
        a.driver.RunSeconds(seconds);
        EXPECT_EQ(a.service.loadCalls, loads);
    }
    EXPECT_EQ(a.ads->state(), AdManager::State::Loaded);
    EXPECT_EQ(a.ads->loadRetryDelay(), AdManager::LoadRetrySeconds);  // a success starts over
    // Showing with none loaded is a show failure that ends at once.
    a.service.failingLoads = 1;
    a.service.nextShow = Outcome::Skipped;
    a.ads->ShowAd(true);
    a.ads->ShowAd(true);
    EXPECT_FALSE(a.ads->adOpen());
    EXPECT_EQ(a.service.showCalls, 2);
}

// What a house advert says to its listener.
struct Recorder : AdServiceListener {
    std::vector<std::string> calls;
    void OnInitializationComplete() override { calls.push_back("initialised"); }
    void OnInitializationFailed(const std::string&, const std::string&) override {
        calls.push_back("init failed");
    }
    void OnAdLoaded(const std::string&) override { calls.push_back("loaded"); }
    void OnFailedToLoad(const std::string&, const std::string&, const std::string&) override {
        calls.push_back("load failed");
    }
    void OnShowFailure(const std::string&, const std::string&, const std::string&) override {
        calls.push_back("show failed");
    }
    void OnShowStart(const std::string&) override { calls.push_back("started"); }
    void OnShowClick(const std::string&) override { calls.push_back("clicked"); }
    void OnShowComplete(const std::string&, ShowCompletionState state) override {
        calls.push_back(state == ShowCompletionState::Completed ? "completed"
                        : state == ShowCompletionState::Skipped ? "skipped"
                                                                : "unknown");
    }
};

TEST(HouseAdverts, ClosedBeforeTheEndIsSkippedAndWatchedToTheEndCompletes) {
    for (float fps : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        Platform::Scene scene;
        Platform::HeadlessDriver driver(scene, 1.0f / fps);
        HouseAdverts* house = nullptr;
        scene.Create("House", [&](Platform::GameObject& o) {
            house = &o.AddComponent<HouseAdverts>();
            house->offers = {{{}, "New Song", "Ode to Joy"}, {{}, "New Look", "Frog"}};
        });
        Recorder r;
        house->Show("Rewarded_Android", r);  // nothing loaded yet
        house->Load("Rewarded_Android", r);
        EXPECT_EQ(house->offer()->name, "Ode to Joy");
        house->Show("Rewarded_Android", r);
        driver.RunSeconds(HouseAdverts::Duration - 1.0f);
        EXPECT_TRUE(house->showing());
        house->OnClose();
        EXPECT_FALSE(house->showing());

        house->Load("Rewarded_Android", r);
        EXPECT_EQ(house->offer()->name, "Frog");  // the next offer in turn
        house->Show("Rewarded_Android", r);
        driver.RunSeconds(HouseAdverts::Duration + 0.1f);
        EXPECT_FALSE(house->showing());
        house->OnClose();  // closing after the end changes nothing
        house->Load("Rewarded_Android", r);
        EXPECT_EQ(house->offer()->name, "Ode to Joy");
        const std::vector<std::string> expected = {"show failed", "loaded",  "started",   "skipped",
                                                   "loaded",      "started", "completed", "loaded"};
        EXPECT_EQ(r.calls, expected);
    }
    // A single frame longer than the advert completes it.
    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene, 1.0f / 3.0f);
    HouseAdverts* house = nullptr;
    scene.Create("House", [&](Platform::GameObject& o) {
        house = &o.AddComponent<HouseAdverts>();
        house->offers = {{{}, "New Song", "Sakura"}};
        house->duration = 0.2f;
    });
    Recorder r;
    house->Load("p", r);
    house->Show("p", r);
    driver.RunFrames(1);
    EXPECT_EQ(r.calls.back(), "completed");
    Recorder none;
    HouseAdverts empty;
    empty.Load("p", none);
    EXPECT_EQ(none.calls, std::vector<std::string>{"load failed"});
}

TEST(AdForCoinsText, WritesThePlainAmountInThePlayersLanguage) {
    Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
    GameConfigManager::config.eventID = 1;  // the caption never shows the doubled amount
    for (const auto& [language, caption] : std::vector<std::pair<const char*, const char*>>{
             {"en", "GET 500 COINS"}, {"de", "500 MÜNZEN HOLEN"}}) {
        Platform::Localization::SetLanguage(language);
        EXPECT_EQ(AdForCoinsText::Caption(500), caption);
    }
    Platform::Localization::SetLanguage("en");
    GameConfigManager::config = MellopConfig();
}

}  // namespace
}  // namespace Mellop::Core
