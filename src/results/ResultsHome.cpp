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

// Home: the rank button in the top left corner, across from the coin counter; the leaderboard's
// icon at its left says what the number is, the number right of it.
constexpr Vector2 HomeRankPlace{-330.0f, 840.0f};
constexpr Vector2 HomeRankSize{360.0f, 110.0f};
constexpr float HomeRankIcon = 76.0f;
constexpr float HomeRankIconX = -HomeRankSize.x * 0.5f + HomeRankSize.y * 0.5f;
constexpr float HomeRankTextLeft = 100.0f;
constexpr float HomeRankTextRight = 20.0f;
// The home card's centre, world units from the catcher's root (1.05 over the floor line): on the
// ground, its top a little under the catcher's feet, where the home screen's buttons leave the view
// free.
constexpr Platform::Vector3 DisplayOffset{0.0f, -2.4f, 0.0f};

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

// The card, world units from its centre: a plate of its own, on it the song (drawn smaller when it
// is wider than the plate), the difficulty, the score with the completed or perfect badge beside it,
// and the stars. The lines stand apart by more than the card's lean tilts their ends up or down.
constexpr float CardHalfWidth = 2.2f;  // ui/card.svg is 4.4 x 2.5
constexpr float CardTitleWidth = 3.9f;
constexpr Vector2 CardTitle{0.0f, 0.86f};
constexpr float CardTitleFont = 0.34f;
constexpr Vector2 CardDifficulty{0.0f, 0.33f};
constexpr float CardDifficultyFont = 0.26f;
constexpr Vector2 CardScore{0.0f, -0.18f};
constexpr float CardScoreFont = 0.44f;
constexpr float CardStarsY = -0.8f;
constexpr float CardStarStep = 0.42f;
constexpr float CardStarScale = 0.33f;
// The badge's pivot is its top left corner: it stands right of the score.
constexpr Vector2 CardBadge{1.3f, 0.02f};
constexpr float CardBadgeScale = 0.4f;
// The plate draws over the ground, the words and stars over the plate.
constexpr int CardPlateOrder = 1;
constexpr int CardWordsOrder = 2;
// The card keeps this far from the view's sides.
constexpr float CardMargin = 0.1f;

Platform::TextRenderer& CardText(GameObject& c, const std::string& name, float size, Vector2 at) {
    Platform::TextRenderer* text = nullptr;
    c.CreateChild(name,
                  [&](GameObject& t) {
                      text = &t.AddComponent<Platform::TextRenderer>("", size);
                      text->tint = ScreenParts::Ink;
                      text->sortingOrder = CardWordsOrder;
                  },
                  {at.x, at.y, 0.0f});
    return *text;
}

void BuildCardPieces(GameObject& c, HighScoreDisplay& d, const Platform::Sprite& plate) {
    c.CreateChild("plate", [&](GameObject& t) {
        d.plate = &t.AddComponent<Platform::SpriteRenderer>(plate, CardPlateOrder);
    });
    d.trackNameText = &CardText(c, "title", CardTitleFont, CardTitle);
    d.trackNameText->fitWidth = CardTitleWidth;
    d.difficultyText = &CardText(c, "difficulty", CardDifficultyFont, CardDifficulty);
    d.scoreText = &CardText(c, "score", CardScoreFont, CardScore);
    for (int i = 0; i < EndScreenStar::StarCount; ++i) {
        c.CreateChild("star" + std::to_string(i + 1),
                      [&](GameObject& t) {
                          auto& star = t.AddComponent<Platform::SpriteRenderer>(d.emptyStar, CardWordsOrder);
                          d.stars.push_back(&star);
                          t.transform().SetLocalScale({CardStarScale, CardStarScale, 1.0f});
                      },
                      {(static_cast<float>(i) - 2.0f) * CardStarStep, CardStarsY, 0.0f});
    }
    c.CreateChild("badge",
                  [&](GameObject& t) {
                      d.perfectSpriteRenderer =
                          &t.AddComponent<Platform::SpriteRenderer>(d.completedSprite, CardWordsOrder);
                      t.transform().SetLocalScale({CardBadgeScale, CardBadgeScale, 1.0f});
                  },
                  {CardBadge.x, CardBadge.y, 0.0f});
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
        d.area = needs.area;
        d.halfWidth = CardHalfWidth + CardMargin;
        d.completedSprite = art.Get("ui/badge-completed.svg");
        d.perfectSprite = art.Get("ui/badge-perfect-on.svg");
        d.emptyStar = art.Get("ui/star-empty.svg");
        d.fullStar = art.Get("ui/star-full.svg");
        o.CreateChild("container", [&](GameObject& c) {
            d.container = &c;
            BuildCardPieces(c, d, art.Get("ui/card.svg"));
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
    made.rankButton->rankText->rectTransform().SetLayout(
        Platform::RectLayout::Stretch({HomeRankTextLeft, 0.0f}, {-HomeRankTextRight, 0.0f}));
    made.rankButton->buttonObject->CreateChild("Icon", [&](GameObject& c) {
        c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Point(
            {0.5f, 0.5f}, {0.5f, 0.5f}, {HomeRankIconX, 0.0f}, {HomeRankIcon, HomeRankIcon}));
        auto& icon = c.AddComponent<Platform::Image>(parts.sprites().Get("ui/icon-leaderboard.svg"));
        icon.preserveAspect = true;
        icon.SetRaycastTarget(false);
    });
    BuildRank(needs, *ui->gameEndCanvas, "endRank", [&](const ScreenParts::Build& b) {
        parts.Element(*ui->gameEndCanvas, "endRank", Group::One, EndRankPlace, RankSize, b);
        parts
            .Label(*ui->gameEndCanvas, "endRankCaption", Group::One, RankCaptionPlace, CaptionSize, RankTerm,
                   CaptionFont)
            .shrinkToFit = true;
    });

    made.highScoreDisplay = BuildHighScoreDisplay(needs, parts.sprites());
    if (needs.catcher != nullptr) {
        needs.catcher->highScore = made.highScoreDisplay;
    }
    return made;
}

}  // namespace Mellop::Core
