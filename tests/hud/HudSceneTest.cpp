// The HUD as the gameplay scene builds it: what a player sees of it on the gameplay screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/GameplayHarness.h"
#include "hud/ProgressBar.h"
#include "hud/ProgressBarNubba.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

// The song's progress markers show on the bar, one per boundary between rounds, left to right,
// each at its share of the bar's width (the bar centred on its track).
TEST(HudScene, TheProgressMarkersShowAlongTheBar) {
    GameplayHarness play;
    ASSERT_TRUE(play.StartGame());
    ASSERT_TRUE(play.Settle());
    play.Frames(30);
    const ProgressBar& bar = *play.g().hud.progressBar;
    ASSERT_GE(bar.roundCount, 2);
    ASSERT_EQ(bar.nubbas.size(), static_cast<std::size_t>(bar.roundCount - 1));

    Platform::Rect track{};
    std::vector<float> markers;  // view x of each marker's centre
    for (const Platform::VisibleElement& e : play.scene.drawing().VisibleElements()) {
        if (e.element->gameObject().name() == "Track") {
            track = e.viewRect;
        } else if (e.element->gameObject().name() == "Nubba") {
            markers.push_back(e.viewRect.center().x);
        }
    }
    ASSERT_EQ(markers.size(), bar.nubbas.size()) << "every marker shows";
    std::sort(markers.begin(), markers.end());
    // Evenly spaced by the bar's share of each round, and as a row centred on the track.
    const float spacing = (markers.back() - markers.front()) / static_cast<float>(markers.size() - 1);
    EXPECT_GT(spacing, track.width / static_cast<float>(bar.roundCount) * 0.8f);
    float sum = 0.0f;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_NEAR(markers[i] - markers.front(), spacing * static_cast<float>(i), 1.0f) << i;
        sum += markers[i];
    }
    EXPECT_NEAR(sum / static_cast<float>(markers.size()), track.center().x, 1.0f);
}

}  // namespace
}  // namespace Mellop::Core
