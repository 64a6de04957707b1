#include "pages/ThemesPageLayout.h"

#include <string>

#include "core/GameTheme.h"
#include "core/MasterManager.h"
#include "core/SpriteSource.h"
#include "pages/PageArt.h"
#include "pages/PagesAssembly.h"
#include "pages/ShopWiring.h"
#include "pages/ThemePage.h"
#include "pages/ThemePageBuilder.h"
#include "pages/ThemePageManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PagedView.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "services/AppIcon.h"
#include "services/GameConfigManager.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

constexpr Vector2 Centre{0.5f, 0.5f};
// The previews' viewport, full width between the count and the buttons; the themes' records place
// their previews on a page 1080 x 1500. What they place there (the fillers from y -636 to 736 with
// their size) is shown at PreviewScale, moved down by PreviewDrop, so that it stays under the
// theme's name and over the buttons: from about 313 down to -537 on the screen.
constexpr float PageWidth = 1080.0f;
constexpr Vector2 PagesPlace{0.0f, -40.0f};
constexpr Vector2 PagesSize{PageWidth, 1080.0f};
constexpr float PreviewScale = 0.62f;
constexpr Vector2 PreviewDrop{0.0f, -103.0f};
constexpr Vector2 CountPlace{-160.0f, 470.0f};
constexpr Vector2 CountSize{300.0f, 80.0f};
constexpr Vector2 OwnedPlace{160.0f, 470.0f};
constexpr float CountFont = 48.0f;
// The name under the count (page coordinates: the page's centre is 40 under the screen's).
constexpr Vector2 NamePlace{0.0f, 425.0f};
constexpr Vector2 NameSize{900.0f, 90.0f};
constexpr float NameFont = 64.0f;
constexpr float ButtonsY = -660.0f;
constexpr Vector2 FaceSize{160.0f, 160.0f};
// The padlock of a theme for sale stands beside the catcher, not over its face (page coordinates
// of the preview, before PreviewScale).
constexpr Vector2 PadlockPlace{420.0f, -250.0f};
constexpr Vector2 PadlockSize{220.0f, 220.0f};
constexpr int FillerCount = 6;

RectLayout At(Vector2 position, Vector2 size) {
    return RectLayout::Point(Centre, Centre, position, size);
}

ThemePage& Page(PageArt& art, GameObject& row, const GameTheme& theme, int index) {
    ThemePage* page = nullptr;
    art.Child(
        row, "themePage-" + theme.assetName,
        RectLayout::Point({0.0f, 0.5f}, Centre, {PageWidth * (static_cast<float>(index) + 0.5f), 0.0f},
                          {PageWidth, PagesSize.y}),
        [&](GameObject& o) {
            page = &o.AddComponent<ThemePage>();
            page->sprites = &art.sprites();
            page->bgImage = &art.Picture(o, "Glow", At({}, {1000.0f, 1000.0f}), "ui/page-glow.svg");
            GameObject& preview = art.Child(o, "Preview", At(PreviewDrop, {1080.0f, 1500.0f})).gameObject();
            preview.rectTransform()->SetLocalScale({PreviewScale, PreviewScale, 1.0f});
            for (int i = 0; i < FillerCount; ++i) {
                Platform::Image& filler = art.Picture(preview, "Filler" + std::to_string(i), At({}, {}), "");
                page->fillers.push_back(&filler);
                page->fillerRects.push_back(filler.gameObject().rectTransform());
            }
            page->catchableShadowRect =
                art.Picture(preview, "CatchableShadow", At({}, {300.0f, 80.0f}), "art/shadow.svg")
                    .gameObject()
                    .rectTransform();
            // The back bit is placed on the page (its record scales it to the catcher's size), behind
            // the catcher; the catcher's shadow, body and face are placed in the catcher's own frame.
            page->backImage = &art.Picture(preview, "Back", At({}, {}), "");
            page->backImageRect = page->backImage->gameObject().rectTransform();
            GameObject& catcher = art.Child(preview, "Catcher", At({}, {})).gameObject();
            page->catcherContainer = catcher.rectTransform();
            page->catcherShadowRect =
                art.Picture(catcher, "CatcherShadow", At({}, {300.0f, 80.0f}), "art/shadow.svg")
                    .gameObject()
                    .rectTransform();
            page->catcherImage = &art.Picture(catcher, "CatcherBody", At({}, {}), "");
            page->catcherBodyRect = page->catcherImage->gameObject().rectTransform();
            page->catcherFaceImage =
                &art.Picture(catcher, "CatcherFace", At({}, FaceSize), "art/catcher/face-default.svg");
            page->catcherFaceRect = page->catcherFaceImage->gameObject().rectTransform();
            page->catchableImage = &art.Picture(preview, "CatchableBody", At({}, {}), "");
            page->catchableBodyRect = page->catchableImage->gameObject().rectTransform();
            page->catchableFaceImage =
                &art.Picture(preview, "CatchableFace", At({}, FaceSize), "art/catchable/face-default.svg");
            page->catchableFaceRect = page->catchableFaceImage->gameObject().rectTransform();
            page->padlock =
                &art.Picture(preview, "Padlock", At(PadlockPlace, PadlockSize), "ui/icon-lock.svg");
            page->title = &art.Label(o, "Name", At(NamePlace, NameSize), "", NameFont, ScreenParts::Ink);
        });
    // No page number: the owned count over the pages already reads like one, and two would confuse.
    page->SetUpPage(theme);
    return *page;
}

}  // namespace

ThemePageManager& ThemesPageLayout::Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art,
                                          UiScreen& screen) {
    ThemePageManager* page = nullptr;
    ThemePageBuilder* builder = nullptr;
    Platform::PagedView* view = nullptr;
    parts.Element(screen, "themePages", Group::One, PagesPlace, PagesSize, [&](GameObject& viewport) {
        viewport.AddComponent<Platform::Image>(Platform::Sprite{}, Platform::Color::Clear());
        const auto& themes = needs.registry.gameData.themes;
        Platform::RectTransform& row =
            art.Child(viewport, "themeRow",
                      RectLayout::Point({0.0f, 0.5f}, {0.0f, 0.5f}, {},
                                        {PageWidth * static_cast<float>(themes.size()), PagesSize.y}));
        builder = &row.gameObject().AddComponent<ThemePageBuilder>();
        builder->container = &row;
        int index = 0;
        for (const GameTheme& theme : themes) {
            builder->spawnedThemePages.push_back(&Page(art, row.gameObject(), theme, index));
            ++index;
        }
        view = &viewport.AddComponent<Platform::PagedView>(row);
        view->pageWidth = PageWidth;
    });
    screen.gameObject().CreateChild("themesPage", [&](GameObject& o) {
        page = &o.AddComponent<ThemePageManager>();
        page->horizontalScrollSnap = view;
        page->themePageBuilder = builder;
        ShopWiring::Wire(*page, needs);
        page->eventID = [] { return GameConfigManager::config.eventID; };
        page->switchAppIcon = [](const std::string& iconName) { AppIcon::Switch(iconName); };
        page->unlockParticles = art.UnlockSparkle("themeUnlock", 420.0f);
    });
    page->themeCountText =
        &parts.Label(screen, "themesCount", Group::One, CountPlace, CountSize, "", CountFont);
    page->themeCountText->alignment = Platform::TextAnchor::MiddleRight;
    parts
        .Label(screen, "themesOwned", Group::One, OwnedPlace, CountSize, ThemesPageLayout::OwnedTerm,
               CountFont)
        .alignment = Platform::TextAnchor::MiddleLeft;
    page->unlockParticlesPos = &parts.Element(screen, "themesUnlockPlace", Group::One, {}, {}).gameObject();
    art.Purchase(
        *page, parts, screen, "themes", ButtonsY, &ThemePageManager::OnSelect,
        [ui = &needs.screens] { ui->OnAdForCoinsThemes(); }, needs.registry.gameData.coinsForAd);
    return *page;
}

}  // namespace Mellop::Core
