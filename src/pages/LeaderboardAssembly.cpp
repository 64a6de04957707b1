/*
 * Builds the leaderboard canvas as one scene object and connects it to the rest of the game. The
 * object gets the page component and a screen, then the fixed art and labels, then one row of
 * labels per place the cloud query returns. The page receives pointers to the labels it has to
 * fill, while texts that never change are set here and not kept. Once the object exists, the
 * screen controller gets a handler that opens the page and an overlay entry through which it can
 * be closed.
 */
#include "pages/LeaderboardAssembly.h"

#include "core/MasterManager.h"
#include "pages/LeaderboardPage.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "services/CloudServices.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

constexpr Color Shade = Color::FromBytes(30, 20, 40, 150);
constexpr float Slide = 1300.0f;
constexpr Vector2 PanelPlace{0.0f, -40.0f};
constexpr Vector2 PanelSize{960.0f, 1400.0f};
constexpr Vector2 IconPlace{0.0f, 530.0f};
constexpr Vector2 IconSize{170.0f, 170.0f};
constexpr Vector2 TitlePlace{0.0f, 370.0f};
constexpr Vector2 TitleSize{880.0f, 140.0f};
constexpr Vector2 SongPlace{0.0f, 250.0f};
constexpr Vector2 SongSize{880.0f, 90.0f};
// Row i is centred at 120 - 105 * i, so the first three rows stand at 120, 15 and -90.
constexpr float FirstRowY = 120.0f;
constexpr float RowStep = 105.0f;
// A row: the place right-aligned in its column, the name after it, the score to the right.
constexpr float RowLeft = -370.0f;
constexpr float ScoreRight = 370.0f;
constexpr Vector2 PlaceSize{90.0f, 95.0f};
constexpr float NameGap = 20.0f;
constexpr Vector2 RowSize{450.0f, 95.0f};
constexpr Vector2 ScoreSize{300.0f, 95.0f};
constexpr Color PlayerInk = Color::FromBytes(214, 70, 128);
constexpr Vector2 RankPlace{0.0f, -470.0f};
constexpr Vector2 RankSize{820.0f, 110.0f};
constexpr Vector2 ClosePlace{0.0f, -640.0f};
constexpr Vector2 CloseSize{150.0f, 150.0f};
constexpr float RowFont = 52.0f;
constexpr float SongFont = 48.0f;

}  // namespace

// The haptics, music and progress pointers may be null and are passed on unchecked; the page tests
// music and progress before using them.
LeaderboardParts LeaderboardAssembly::Build(const LeaderboardNeeds& needs) {
    ScreenParts parts(needs.sprites, &needs.registry.audioReferences, needs.haptics);
    LeaderboardParts made;
    // The builder has to run before Create returns, because made.page is read right after it.
    needs.scene.Create(ObjectName, [&](GameObject& o) {
        auto& page = o.AddComponent<LeaderboardPage>();
        UiScreen& s =
            parts.Screen(o, "leaderboardCanvas", PageOrder, UiScreen::TransitionType::Vertical, Slide);
        parts.Shade(s, "leaderboardShade", Shade);
        parts.Picture(s, "leaderboardPanel", Group::One, PanelPlace, PanelSize, "ui/panel.svg")
            .preserveAspect = false;
        parts.Picture(s, "leaderboardIcon", Group::One, IconPlace, IconSize, "ui/icon-leaderboard.svg");
        parts.Label(s, "leaderboardTitle", Group::One, TitlePlace, TitleSize, LeaderboardPage::TitleTerm,
                    ScreenParts::TitleSize);
        page.songLabel = &parts.Label(s, "leaderboardSong", Group::One, SongPlace, SongSize, "", SongFont);
        // Each pass adds one label to places, rows and scores, so index i means the same place in
        // all three. LeaderboardPage::Refresh relies on that match.
        for (int i = 0; i < CloudServices::QueryPlaces; ++i) {
            const float y = FirstRowY - RowStep * static_cast<float>(i);
            const std::string n = std::to_string(i + 1);
            // Positions are label centres, so half the width is added to the left edge: -370 + 45
            // = -325.
            auto& place = parts.Label(s, "leaderboardPlace" + n, Group::One,
                                      {RowLeft + PlaceSize.x * 0.5f, y}, PlaceSize, "", RowFont);
            place.alignment = Platform::TextAnchor::MiddleRight;
            page.places.push_back(&place);
            // The name starts at -370 + 90 + 20 = -260, which puts the centre of its 450 wide
            // label at -35.
            const float nameLeft = RowLeft + PlaceSize.x + NameGap;
            auto& row = parts.Label(s, "leaderboardRow" + n, Group::One, {nameLeft + RowSize.x * 0.5f, y},
                                    RowSize, "", RowFont);
            row.alignment = Platform::TextAnchor::MiddleLeft;
            page.rows.push_back(&row);
            // Measured back from the right edge: 370 - 150 = 220 is the centre.
            auto& score = parts.Label(s, "leaderboardScore" + n, Group::One,
                                      {ScoreRight - ScoreSize.x * 0.5f, y}, ScoreSize, "", RowFont);
            score.alignment = Platform::TextAnchor::MiddleRight;
            page.scores.push_back(&score);
        }
        page.rowColor = ScreenParts::Ink;
        page.playerColor = PlayerInk;
        page.rankLabel =
            &parts.Label(s, "leaderboardRank", Group::One, RankPlace, RankSize, "", ScreenParts::CaptionSize);
        parts.Button(s, "leaderboardCloseButton", Group::Two, ClosePlace, CloseSize,
                     "ui/button-round-pink.svg", "ui/icon-close.svg", "", [&page] { page.OnClose(); });
        ScreenParts::Finish(s);
        page.page = &s;
        page.cloud = &needs.cloud;
        page.music = needs.music;
        page.progress = needs.progress;
        made.page = &page;
    });
    // The pointer is copied into the handler because `made` is a local that is gone when the
    // handler runs. The page itself must live as long as the handler can be called.
    needs.screens.showLeaderboard = [page = made.page](std::optional<TrackDifficulty> difficulty) {
        page->Show(difficulty);
    };
    needs.screens.overlays.push_back(made.page);
    return made;
}

}  // namespace Mellop::Core
