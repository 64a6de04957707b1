#include "results/ResultsHome.h"

#include <functional>
#include <string>

#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/TextRenderer.h"
#include "playfield/Catcher.h"
#include "results/EndScreenStar.h"
#include "results/HighScoreDisplay.h"
#include "results/RankButton.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::Vector2;

// Canvas units from the centre (y up): the end screen's rank beside the best.
constexpr Vector2 EndRankPlace{290.0f, 20.0f};
constexpr Vector2 RankSize{260.0f, 90.0f};
// Home: the rank button in the top left corner, across from the coin counter.
constexpr Vector2 HomeRankPlace{-330.0f, 840.0f};
constexpr Vector2 HomeRankSize{360.0f, 110.0f};
// The home display, world units from the catcher's root: on the ground under it, where the home
// screen's buttons leave the view free.
constexpr Platform::Vector3 DisplayOffset{0.0f, -1.9f, 0.0f};

// A rank on `screen`: `make` builds its element, given what the rank adds to it.
RankButton* BuildRank(const ResultsHomeNeeds& needs, UiScreen& screen, const std::string& name,
                      const std::function<void(const ScreenParts::Build&)>& make) {
    screen.Show();
    RankButton* rank = nullptr;
    make([&](GameObject& o) {
        rank = &o.AddComponent<RankButton>();
        rank->buttonObject = &o;
        o.CreateChild(name + "Text", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
            rank->rankText = &c.AddComponent<Platform::TextLabel>("", 56.0f, ScreenParts::Ink);
        });
        rank->myRect = &rank->rankText->rectTransform();
        rank->store = &needs.saveSystem;
        rank->music = &needs.music;
        rank->manager = &needs.manager;
        rank->cloud = needs.cloud;
    });
    ScreenParts::Finish(screen);
    return rank;
}

// The card's pieces in its container, world units from it: the song, the difficulty, the score,
// the stars and the completed or perfect badge.
void BuildCardPieces(GameObject& c, HighScoreDisplay& d) {
    c.CreateChild("title",
                  [&](GameObject& t) {
                      d.trackNameText = &t.AddComponent<Platform::TextRenderer>("", 0.42f);
                      d.trackNameText->tint = ScreenParts::Ink;
                  },
                  {0.0f, 0.95f, 0.0f});
    c.CreateChild("difficulty",
                  [&](GameObject& t) {
                      d.difficultyText = &t.AddComponent<Platform::TextRenderer>("", 0.3f);
                      d.difficultyText->tint = ScreenParts::Ink;
                  },
                  {0.0f, 0.55f, 0.0f});
    c.CreateChild("score",
                  [&](GameObject& t) {
                      d.scoreText = &t.AddComponent<Platform::TextRenderer>("", 0.5f);
                      d.scoreText->tint = ScreenParts::Ink;
                  },
                  {0.0f, 0.1f, 0.0f});
    for (int i = 0; i < EndScreenStar::StarCount; ++i) {
        c.CreateChild("star" + std::to_string(i + 1),
                      [&](GameObject& t) {
                          auto& star = t.AddComponent<Platform::SpriteRenderer>(d.emptyStar);
                          d.stars.push_back(&star);
                          t.transform().SetLocalScale({0.35f, 0.35f, 1.0f});
                      },
                      {(static_cast<float>(i) - 2.0f) * 0.42f, -0.38f, 0.0f});
    }
    c.CreateChild("badge",
                  [&](GameObject& t) {
                      d.perfectSpriteRenderer = &t.AddComponent<Platform::SpriteRenderer>(d.completedSprite);
                      t.transform().SetLocalScale({0.4f, 0.4f, 1.0f});
                  },
                  {1.45f, 0.75f, 0.0f});
}

// The best-score display beside the catcher on Home.
HighScoreDisplay* BuildHighScoreDisplay(const ResultsHomeNeeds& needs, SpriteSource& art) {
    HighScoreDisplay* display = nullptr;
    needs.scene.Create("HighScoreDisplay", [&](GameObject& o) {
        auto& d = o.AddComponent<HighScoreDisplay>();
        d.store = &needs.saveSystem;
        d.music = &needs.music;
        d.screens = &needs.screens;
        d.manager = &needs.manager;
        d.offset = DisplayOffset;
        d.completedSprite = art.Get("ui/badge-completed.svg");
        d.perfectSprite = art.Get("ui/badge-perfect-on.svg");
        d.emptyStar = art.Get("ui/star-empty.svg");
        d.fullStar = art.Get("ui/star-full.svg");
        o.CreateChild("container", [&](GameObject& c) {
            d.container = &c;
            BuildCardPieces(c, d);
        });
        display = &d;
    });
    return display;
}

}  // namespace

ResultsHomeParts ResultsHome::Build(const ResultsHomeNeeds& needs, ScreenParts& parts) {
    ResultsHomeParts made;
    // The rank: a button on Home (it opens the leaderboard), a label on the end screen.
    UiManager* ui = &needs.screens;
    made.rankButton = BuildRank(needs, *ui->homeCanvas, "rankButton", [&](const ScreenParts::Build& b) {
        parts.Button(
            *ui->homeCanvas, "rankButton", Group::One, HomeRankPlace, HomeRankSize,
            "ui/button-pill-yellow.svg", "", "", [ui] { ui->OnShowHomeLeaderboard(); },
            [&](GameObject& o, Platform::Image&) { b(o); });
    });
    BuildRank(needs, *ui->gameEndCanvas, "endRank", [&](const ScreenParts::Build& b) {
        parts.Element(*ui->gameEndCanvas, "endRank", Group::One, EndRankPlace, RankSize, b);
    });

    made.highScoreDisplay = BuildHighScoreDisplay(needs, parts.sprites());
    if (needs.catcher != nullptr) {
        needs.catcher->highScore = made.highScoreDisplay;
    }
    return made;
}

}  // namespace Mellop::Core
