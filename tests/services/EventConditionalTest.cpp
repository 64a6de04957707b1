// The event markers: each follows the event of the configuration in force, from start and as a
// fetched one arrives; the seasonal gift's marker waits for the save and goes once the gift is
// paid and Home shows again.
#include <gtest/gtest.h>

#include "core/ProgressStore.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "playfield/GameplayScreen.h"
#include "services/EasterEventConditional.h"
#include "services/EventConditionalShow.h"
#include "services/GameConfigManager.h"

namespace Mellop::Core {
namespace {

// Only ready matters to the marker test; the other members give fixed answers to satisfy the
// interface. The marker reaches this object through a pointer, so flipping ready is seen without
// any call.
struct Store : ProgressStore {
    bool ready = false;
    Platform::Event<> songData;
    bool initiated() const override { return ready; }
    std::optional<TrackDifficulty> CurrentSongSelectedDifficulty() const override { return std::nullopt; }
    int SelectedTheme() const override { return 0; }
    bool VibrationEnabled() const override { return false; }
    float LatencyCompensation() const override { return 0.0f; }
    std::string SelectedSong() const override { return {}; }
    void AddPlay() override {}
    Platform::Event<>& OnSongDataUpdated() override { return songData; }
};

// Lets a test raise the home event by hand, with true for Home showing and false for Home hidden.
struct Screens : GameplayScreen {
    Platform::Event<bool> home;
    bool IsInGamePlay() const override { return false; }
    Platform::Event<bool>& HomeScreenShown() override { return home; }
};

// A fetched configuration arriving with this event.
void Arrive(GameConfigManager& manager, std::int32_t eventID) {
    // The answer is handed straight to Receive in the form a successful request would have. For
    // event 2 the body is {"a":2}, the key a carrying the event id.
    Platform::HttpResult answer;
    answer.ok = true;
    answer.status = 200;
    answer.body = "{\"a\":" + std::to_string(eventID) + "}";
    manager.Receive(answer);
}

TEST(EventConditionalShow, ShowsItsChildExactlyWhileItsEventRuns) {
    struct Case {
        std::int32_t own;
        std::int32_t atStart;
        std::int32_t arriving;
        bool shownAtStart;
        bool shownAfter;
    };
    // The rows cover a marker that goes, two that appear, and one whose event arrives again and
    // must stay. Event 0 is matched like the others: a marker for 0 is hidden under event 3 and
    // shown once 0 arrives.
    const std::vector<Case> cases = {
        {0, 0, 1, true, false}, {0, 3, 0, false, true}, {1, 0, 1, false, true}, {2, 2, 2, true, true}};
    for (const Case& c : cases) {
        // Packs the three ids into one number for the failure message: own 1, start 0, arriving 1
        // reads as 101.
        SCOPED_TRACE(c.own * 100 + c.atStart * 10 + c.arriving);
        // The configuration is static and shared by all tests in the program, so it is set before
        // the scene exists and put back to its defaults after the loop.
        GameConfigManager::config.eventID = c.atStart;
        GameConfigManager manager;  // outlives the scene, as the scene's own does
        Platform::Scene scene;
        Platform::HeadlessDriver driver(scene);
        Platform::GameObject* child = nullptr;
        scene.Create("Marker", [&](Platform::GameObject& o) {
            auto& show = o.AddComponent<EventConditionalShow>();
            show.eventID = c.own;
            show.configManager = &manager;
            o.CreateChild("Child", [&](Platform::GameObject& ch) { child = &ch; });
            show.childObject = child;
        });
        driver.RunFrames(1);
        EXPECT_EQ(child->activeSelf(), c.shownAtStart);
        // No frame runs before the next check, so the marker has to react to the arrival itself
        // and not wait for an update.
        Arrive(manager, c.arriving);
        EXPECT_EQ(child->activeSelf(), c.shownAfter);
    }
    GameConfigManager::config = MellopConfig();
}

TEST(EasterEventConditional, WaitsForTheSaveAndGoesWhenHomeShowsAfterTheGift) {
    GameConfigManager::config.eventID = 2;
    GameConfigManager manager;
    Store store;
    Screens screens;
    bool received = false;
    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene);
    Platform::GameObject* child = nullptr;
    scene.Create("Gift", [&](Platform::GameObject& o) {
        auto& gift = o.AddComponent<EasterEventConditional>();
        gift.progress = &store;
        // Captures the local by reference, so the test can change the answer later without
        // touching the component.
        gift.receivedGift = [&] { return received; };
        gift.configManager = &manager;
        gift.screens = &screens;
        o.CreateChild("Child", [&](Platform::GameObject& ch) { child = &ch; });
        gift.childObject = child;
    });
    // The event already matches here, so only the unread save can be keeping the child hidden.
    driver.RunFrames(5);
    EXPECT_FALSE(child->activeSelf());  // hidden until the save is read
    store.ready = true;
    driver.RunFrames(2);
    EXPECT_TRUE(child->activeSelf());

    received = true;  // the themes page paid the gift
    // The gift counts as received by now, yet the marker stays while Home is hidden; only the
    // raise with true makes it look again and go.
    screens.home.Raise(false);
    EXPECT_TRUE(child->activeSelf());
    screens.home.Raise(true);
    EXPECT_FALSE(child->activeSelf());

    // With the gift open again, the event alone decides the next two checks: 1 hides the marker
    // and 2 brings it back.
    received = false;
    Arrive(manager, 1);  // another event: no gift marker
    EXPECT_FALSE(child->activeSelf());
    Arrive(manager, 2);
    EXPECT_TRUE(child->activeSelf());
    GameConfigManager::config = MellopConfig();
}

}  // namespace
}  // namespace Mellop::Core
