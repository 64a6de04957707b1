/*
 * Builds the leaderboard overlay: one scene object that carries a LeaderboardPage component and a
 * screen of pictures, labels and a close button. Build lays out the labels for the song, the rows
 * and the rank with empty texts and gives the page pointers to them. It then hooks the page into
 * g.screens, so the screens and the cloud services must have been built before.
 */
#include "content/LeaderboardAssembly.h"

#include <stdexcept>

#include "content/ScreenParts.h"
#include "core/MasterManager.h"
#include "pages/LeaderboardPage.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "services/CloudServices.h"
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
// Row i is placed at y = 120 - 105 * i, so the first three rows sit at 120, 15 and -90. The step
// is 10 more than the row height of 95, which keeps neighbouring rows from touching.
constexpr float FirstRowY = 120.0f;
constexpr float RowStep = 105.0f;
constexpr Vector2 RowSize{820.0f, 95.0f};
constexpr Vector2 RankPlace{0.0f, -470.0f};
constexpr Vector2 RankSize{820.0f, 110.0f};
constexpr Vector2 ClosePlace{0.0f, -640.0f};
constexpr Vector2 CloseSize{150.0f, 150.0f};
constexpr float RowFont = 52.0f;
constexpr float SongFont = 48.0f;

}  // namespace

void LeaderboardAssembly::Build(Gameplay& g) {
    if (g.screens == nullptr || g.sprites == nullptr || g.registry == nullptr || g.cloud == nullptr) {
        throw std::logic_error("LeaderboardAssembly needs the content, the screens and the game services");
    }
    ScreenParts parts(*g.sprites, &g.registry->audioReferences, g.haptics);
    g.scene.Create(ObjectName, [&](GameObject& o) {
        auto& page = o.AddComponent<LeaderboardPage>();
        UiScreen& s =
            parts.Screen(o, "leaderboardCanvas", PageOrder, UiScreen::TransitionType::Vertical, Slide);
        parts.Element(s, "leaderboardShade", Group::Fixed, {}, {}, [&](GameObject& e) {
            e.rectTransform()->SetLayout(Platform::RectLayout::Stretch());
            e.AddComponent<Platform::Image>(Platform::Sprite{}, Shade);
        });
        parts.Picture(s, "leaderboardPanel", Group::One, PanelPlace, PanelSize, "ui/panel.svg")
            .preserveAspect = false;
        parts.Picture(s, "leaderboardIcon", Group::One, IconPlace, IconSize, "ui/icon-leaderboard.svg");
        parts.Label(s, "leaderboardTitle", Group::One, TitlePlace, TitleSize, LeaderboardPage::TitleTerm,
                    ScreenParts::TitleSize);
        page.songLabel = &parts.Label(s, "leaderboardSong", Group::One, SongPlace, SongSize, "", SongFont);
        // Rows are pushed from the top down, so rows[0] is the highest label. Object names count
        // from one: rows[0] is leaderboardRow1.
        for (int i = 0; i < CloudServices::QueryPlaces; ++i) {
            page.rows.push_back(&parts.Label(s, "leaderboardRow" + std::to_string(i + 1), Group::One,
                                             {0.0f, FirstRowY - RowStep * static_cast<float>(i)}, RowSize, "",
                                             RowFont));
        }
        page.rankLabel =
            &parts.Label(s, "leaderboardRank", Group::One, RankPlace, RankSize, "", ScreenParts::CaptionSize);
        // The handler refers to the page component itself, not to a copy, so the page must exist
        // for as long as the button can be pressed.
        parts.Button(s, "leaderboardCloseButton", Group::Two, ClosePlace, CloseSize,
                     "ui/button-round-pink.svg", "ui/icon-close.svg", "", [&page] { page.OnClose(); });
        ScreenParts::Finish(s);
        page.page = &s;
        page.cloud = g.cloud;
        page.music = g.music;
        page.progress = g.progress;
        g.leaderboardPage = &page;
    });
    // Must follow Create, whose callback sets g.leaderboardPage: the pointer is copied into the
    // closure here, and a later change to g would not reach it.
    g.screens->showLeaderboard = [page = g.leaderboardPage] { page->Show(); };
    g.screens->overlays.push_back(g.leaderboardPage);
}

}  // namespace Mellop::Core
