// The HUD built from its needs alone, with small stand-ins for the rest of the scene: it shows the
// round of the session it was given.
#include <gtest/gtest.h>

#include "content/TemplateCatalogue.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "core/MusicClock.h"
#include "core/SpriteSource.h"
#include "hud/HudAssembly.h"
#include "hud/ScoreBar.h"
#include "hud/ScoreDisplay.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;

// No art: every element draws nothing, and lays out all the same.
struct NoArt : SpriteSource {
    Platform::Sprite Get(const SpriteRef&) override { return {}; }
};

// A song standing still at its start.
struct StillClock : MusicClock {
    int Loop() const override { return 0; }
    float loopProgress() const override { return 0.0f; }
    float songProgress() const override { return 0.0f; }
    const TrackData* track() const override { return nullptr; }
    double audioTime() const override { return 0.0; }
    float animationTime() const override { return 0.0f; }
    void StopNotes() override {}
};

struct HudFromNeeds {
    HudFromNeeds() {
        // The round rules sleep: the HUD only reads their state and hears their events.
        scene.Create("Round rules", [&](GameObject& o) {
            o.SetActive(false);
            settings = &o.AddComponent<GameSettings>();
            session = &o.AddComponent<GameSession>();
            manager = &o.AddComponent<GameManager>();
        });
        ScreenParts screenParts(art, nullptr, nullptr);
        scene.Create("Screens", [&](GameObject& o) {
            screen =
                &screenParts.Screen(o, "gameplayCanvas", 10, UiScreen::TransitionType::Vertical, 1300.0f);
            ScreenParts::Finish(*screen);
        });
        parts = HudAssembly::Build({.scene = scene,
                                    .registry = registry,
                                    .sprites = art,
                                    .session = *session,
                                    .settings = *settings,
                                    .manager = *manager,
                                    .clock = clock,
                                    .gameplayCanvas = *screen,
                                    .catalogue = catalogue});
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    MasterManager registry;
    NoArt art;
    StillClock clock;
    TemplateCatalogue catalogue{scene};
    GameSettings* settings = nullptr;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    UiScreen* screen = nullptr;
    HudParts parts;
};

TEST(HudAssembly, TheScoresOnTheGameplayScreenShowTheSessionsScore) {
    HudFromNeeds hud;
    ASSERT_TRUE(hud.parts.scoreDisplay->transform().IsChildOf(hud.screen->transform()));
    hud.session->score = 420;
    hud.session->OnScoreChange.Raise();
    EXPECT_EQ(hud.parts.scoreDisplay->scoreText->text(), "420");
    // No store, no best yet: the best follows the running score.
    EXPECT_EQ(hud.parts.bestDisplay->scoreText->text(), "420");
}

TEST(HudAssembly, TheEnergyBarFollowsTheSessionsEnergy) {
    HudFromNeeds hud;
    const ScoreBar& bar = *hud.parts.scoreBar;
    hud.session->energy = 0.75f;
    hud.session->OnEnergyChange.Raise();
    hud.driver.RunSeconds(1.0f);
    EXPECT_NEAR(bar.Fill(), 0.75f, 1e-3f);
    // The fill's art is 600 units high inside the bar's rim.
    EXPECT_NEAR(bar.catchableRect->sizeDelta().y, 0.75f * 600.0f, 0.5f);
}

}  // namespace
}  // namespace Mellop::Core
