// Every label of Home, the game end screen and the celebrations fits its rectangle in German and
// English, on a small and a full-size view: no word broken in the middle or wider than its box,
// no wrapped lines taller than it. The scene is drawn off screen and each visible label read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BuildTree.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/SceneDrawing.h"
#include "platform/TextLabel.h"
#include "results/GameEndScreen.h"
#include "results/ResultsFixture.h"
#include "ui/UiManager.h"

namespace Mellop::Core::Testing {
namespace {

// The longest of the content's song names: the celebrations and the end screen write it out.
constexpr const char* LongestSongName = "In the Hall of the Mountain King";

bool Inside(const Platform::Rect& inner, const Platform::Rect& outer) {
    constexpr float Slack = 0.5f;  // pixels
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.width <= outer.x + outer.width + Slack &&
           inner.y + inner.height <= outer.y + outer.height + Slack;
}

// The labels that show now, each drawn once; returns how many there were. The labels of an
// overlay (`panel`: its panel's object name) also lie inside its panel.
int ExpectEveryLabelFits(ResultsFixture& f, const std::string& where, const std::string& panel = {}) {
    f.scene.drawing().DrawNow();
    const std::vector<Platform::VisibleElement> shown = f.scene.drawing().VisibleElements();
    const std::string overlay = panel.substr(0, panel.size() - std::string("Panel").size());
    const Platform::VisibleElement* panelShown = nullptr;
    for (const Platform::VisibleElement& e : shown) {
        if (!panel.empty() && e.element->gameObject().name() == panel) {
            panelShown = &e;
        }
    }
    EXPECT_TRUE(panel.empty() || panelShown != nullptr) << where << ": no " << panel;
    int labels = 0;
    for (const Platform::VisibleElement& e : shown) {
        const std::string& name = e.element->gameObject().name();
        for (const auto& c : e.element->gameObject().components()) {
            const auto* label = dynamic_cast<const Platform::TextLabel*>(c.get());
            if (label == nullptr || label->text().empty()) {
                continue;
            }
            ++labels;
            if (panelShown != nullptr && name.rfind(overlay, 0) == 0) {
                EXPECT_TRUE(Inside(e.viewRect, panelShown->viewRect))
                    << where << ": " << name << " leaves the panel";
            }
            EXPECT_TRUE(label->fitted())
                << where << ": " << name << " \"" << label->text() << "\" in " << e.element->rect().width
                << " x " << e.element->rect().height << " at " << label->drawnFontSize();
        }
    }
    return labels;
}

class LabelsFit : public ::testing::TestWithParam<std::tuple<const char*, int>> {
protected:
    void SetUp() override {
        Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
        Platform::Localization::SetLanguage(std::get<0>(GetParam()));
    }
    void TearDown() override { Platform::Localization::SetLanguage("en"); }
};

TEST_P(LabelsFit, OnHomeTheEndScreenAndTheCelebrations) {
    const int width = std::get<1>(GetParam());
    ResultsFixture f;
    std::unique_ptr<Platform::Graphics> graphics = Platform::Graphics::CreateOffscreen(width, width * 16 / 9);
    f.scene.drawing().SetGraphics(graphics.get());
    f.scene.drawing().SetDrawEachFrame(false);
    ASSERT_TRUE(f.ReachHome());
    f.entry().songName = LongestSongName;
    f.entry().selected = TrackDifficulty::Normal;
    f.entry().unlockedHard = false;
    f.g().ui.screens->OnHomeScreenShow.Raise(true);
    EXPECT_GT(ExpectEveryLabelFits(f, "Home"), 3);

    // A perfect game on Normal: the celebration with Hard's unlock message, then the end screen.
    ASSERT_TRUE(f.Press("letsGoButton"));
    ASSERT_TRUE(f.RunFor([&] { return f.g().session->GameActive; }, 3.0f));
    f.Seconds(0.5f);
    f.g().manager->TrackEnd();
    f.g().session->score = 1;
    f.g().session->perfectSong = true;
    f.g().manager->ShowEndScreenNow();
    GameEndScreen& end = *f.g().results.endScreen;
    ASSERT_TRUE(f.RunFor([&] { return end.completeScreenOpen && !UiManager::inTransition; }, 5.0f));
    EXPECT_EQ(end.message(), GameEndScreen::HardUnlockedTerm);
    EXPECT_GT(ExpectEveryLabelFits(f, "the perfect celebration", "perfectOverlayPanel"), 3);

    end.CloseCompleteOverlay();
    f.Seconds(0.3f);
    // The best blinks on a new best: wait for it to show.
    ASSERT_TRUE(f.RunFor([&] { return end.bestShowing(); }, 2.0f));
    EXPECT_GT(ExpectEveryLabelFits(f, "the end screen"), 3);

    // A completed song without the perfect: its own celebration.
    f.g().ui.screens->OnHome();
    ASSERT_TRUE(f.Settle());
    EXPECT_GT(ExpectEveryLabelFits(f, "Home after a game"), 3);
    f.entry().unlockedComedy = false;
    f.entry().selected = TrackDifficulty::Hard;
    ASSERT_TRUE(f.Press("letsGoButton"));
    ASSERT_TRUE(f.RunFor([&] { return f.g().session->GameActive; }, 3.0f));
    f.Seconds(0.5f);
    f.g().manager->TrackEnd();
    f.g().session->perfectSong = false;
    f.g().manager->ShowEndScreenNow();
    ASSERT_TRUE(f.RunFor([&] { return end.completeScreenOpen && !UiManager::inTransition; }, 5.0f));
    EXPECT_EQ(end.message(), GameEndScreen::ComedyUnlockedTerm);
    EXPECT_GT(ExpectEveryLabelFits(f, "the complete celebration", "completeOverlayPanel"), 3);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, LabelsFit,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::Values(540, 1080)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace Mellop::Core::Testing
