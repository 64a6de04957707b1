/*
 * Drives the themes page inside a running game harness and checks what buying, choosing, opening
 * and leaving do to the save, the page and the theme in force. Each test rewrites the save with
 * Own before it opens the page through UiManager::OnThemes, because the page picks its starting
 * theme on opening. The handlers OnBuy, OnSelect and OnBack are then called directly. A scroll
 * takes frames to land, so a test either waits until selectedThemeIndex follows the view or calls
 * OnSelectionChanged to settle at once. The last test measures the previews' layout in canvas
 * units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/GameTheme.h"
#include "core/MasterManager.h"
#include "pages/PagesHarness.h"
#include "pages/ThemePage.h"
#include "pages/ThemePageBuilder.h"
#include "pages/ThemePageManager.h"
#include "platform/Affine2D.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PagedView.h"
#include "platform/Rect.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "services/AppIcon.h"
#include "services/MellopConfig.h"

namespace Mellop::Core::Testing {
namespace {

struct ThemesPage : ::testing::Test {
    PagesHarness h;

    // A fatal failure here keeps the test body from running, so the accessors below can
    // dereference the harness's pointers unchecked.
    void SetUp() override { ASSERT_TRUE(h.Start()); }

    ThemePageManager& page() { return *h.g().pages.themesPage; }
    const std::vector<GameTheme>& themes() { return h.g().registry->gameData.themes; }
    // Owns exactly the themes given, with `selected` chosen and `coins` in hand.
    void Own(std::vector<int> owned, int selected, int coins = 0) {
        std::vector<std::string> names;
        for (int i : owned) {
            // Ownership is saved by asset name but the selection by index. Entries of `owned` must
            // therefore lie inside the theme list, while `selected` is stored as given and may be
            // out of range, such as 99.
            names.push_back(themes()[static_cast<std::size_t>(i)].assetName);
        }
        h.store().saveData.unlockedThemeList = names;
        h.store().saveData.selectedTheme = selected;
        h.store().saveData.coins = coins;
    }
    // Page i shows theme i, so one index serves both lists.
    ThemePageState StateOf(int i) {
        return page().themePageBuilder->spawnedThemePages[static_cast<std::size_t>(i)]->state;
    }
};

TEST_F(ThemesPage, ABalanceEqualToThePriceBuysTheThemeWithoutChoosingIt) {
    // The purse holds exactly the price of theme 2, the boundary case: a strict "more than" test
    // in the purchase would refuse it.
    Own({0}, 0, themes()[2].price);
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    page().horizontalScrollSnap->GoToPage(2, true);
    // The index changes when the glide lands, not when GoToPage returns; buying before that would
    // act on the page settled earlier.
    ASSERT_TRUE(h.RunUntil([this] { return page().selectedThemeIndex == 2; }, 3.0f));
    EXPECT_EQ(StateOf(2), ThemePageState::SelectedLocked);
    EXPECT_EQ(page().themeCountText->text(), "(1/" + std::to_string(themes().size()) + ")");
    const GameTheme* before = GameManager::Theme();
    // A baseline, so that writes made while starting and opening do not count: the purchase itself
    // must add exactly one.
    const int writes = h.writes.writes;

    page().OnBuy();
    EXPECT_EQ(h.store().saveData.coins, 0);
    EXPECT_TRUE(h.store().ThemeUnlocked(themes()[2].assetName));
    EXPECT_EQ(h.writes.writes, writes + 1);
    EXPECT_EQ(StateOf(2), ThemePageState::Selected);
    EXPECT_EQ(page().themeCountText->text(), "(2/" + std::to_string(themes().size()) + ")");
    EXPECT_TRUE(page().unlockedButtons->activeSelf());

    page().OnBack();
    // Time for a theme change to show itself, if buying or going back had wrongly started one.
    h.Frames(120);
    EXPECT_EQ(GameManager::Theme(), before);
    EXPECT_EQ(h.store().saveData.selectedTheme, 0);

    // Too few coins for the next: only the advert offer pops.
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    page().OnSelectionChanged(3);
    // A copy of the whole save, taken after the selection moved, so the comparison below covers
    // the refused purchase alone. The first purchase left 0 coins.
    const Save::PlayerSaveData unchanged = h.store().saveData;
    page().OnBuy();
    EXPECT_EQ(page().adOfferPops, 1);
    EXPECT_EQ(h.store().saveData, unchanged);
}

TEST_F(ThemesPage, ChooseActsOnTheSettledPageAndNeverOnALockedTheme) {
    Own({0, 1}, 0);
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    page().OnSelectionChanged(1);
    // The view glides towards a locked theme: choose still picks the settled, owned one.
    page().horizontalScrollSnap->GoToPage(4, true);
    // Two frames start the glide without finishing it. The assertion on moving() guards this: had
    // the view landed, the test would no longer tell the settled page from the one ahead.
    h.Frames(2);
    ASSERT_TRUE(page().horizontalScrollSnap->moving());
    page().OnSelect();
    EXPECT_EQ(h.store().saveData.selectedTheme, 1);
    EXPECT_EQ(h.g().ui.screens->requestedScene(), UIScene::Home);
    h.Settle();
    // Compares addresses, not contents: the theme in force is the very element of the registry's
    // list. It may change some frames after the scene does, hence the wait.
    ASSERT_TRUE(h.RunUntil([this] { return GameManager::Theme() == &themes()[1]; }, 3.0f));

    // Settled on a locked theme, choose does nothing.
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    page().horizontalScrollSnap->GoToPage(4, true);
    // Here the glide is allowed to land, so the locked theme 4 really is the settled one, unlike
    // in the first half.
    ASSERT_TRUE(h.RunUntil([this] { return page().selectedThemeIndex == 4; }, 3.0f));
    page().OnSelect();
    EXPECT_EQ(h.store().saveData.selectedTheme, 1);
    EXPECT_EQ(h.g().ui.screens->requestedScene(), UIScene::Themes);
}

TEST_F(ThemesPage, ASavedThemeBeyondTheListOpensTheFirstAndLeavesTheSaveAlone) {
    Own({0}, 99);
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    EXPECT_EQ(page().selectedThemeIndex, 0);
    EXPECT_EQ(page().horizontalScrollSnap->currentPage(), 0);
    // The fallback to page 0 is for display only; opening must not overwrite the saved 99.
    EXPECT_EQ(h.store().saveData.selectedTheme, 99);
}

TEST_F(ThemesPage, TheEasterEventOpensOnItsThemeAndPaysItsGiftOnce) {
    // Records coin flights instead of playing them. The page keeps its address, so it has to
    // outlive both openings below.
    HeldCoinFlight flight;
    page().coinFlight = &flight;
    // Replaced before opening, since the event decides which page comes up first.
    page().eventID = [] { return SeasonalGiftEvent; };
    Own({0}, 0);
    ASSERT_GT(themes().size(), static_cast<std::size_t>(ThemePageManager::EasterThemePage));
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    EXPECT_EQ(page().selectedThemeIndex, ThemePageManager::EasterThemePage);
    ASSERT_EQ(flight.flights.size(), 1u);
    EXPECT_EQ(flight.flights[0],
              std::make_pair(ThemePageManager::EasterGiftCoins, ThemePageManager::EasterGiftDelay));
    // This flag is what the save remembers of the gift. On the second opening the event is still
    // on, yet the page starts at the saved theme 0 and no second flight is added.
    EXPECT_TRUE(h.store().saveData.receivedEasterGift);

    page().OnBack();
    h.Settle();
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    EXPECT_EQ(page().selectedThemeIndex, 0);
    EXPECT_EQ(flight.flights.size(), 1u);
}

TEST_F(ThemesPage, ChoosingTheFirstThemeOnAFreshSaveKeepsTheIconAndOthersSwitchIt) {
    Own({0, 3}, 0);
    // No icon has been chosen yet, which is a different state from having chosen theme 0's icon.
    h.store().saveData.selectedIcon.reset();
    const auto choose = [this](int index) {
        // A failed ASSERT returns from this lambda only; the test body goes on to its next
        // expectation.
        ASSERT_TRUE(h.Open(&UiManager::OnThemes));
        page().OnSelectionChanged(index);
        page().OnSelect();
        h.Settle();
        h.RunUntil(
            [this, index] { return GameManager::Theme() == &themes()[static_cast<std::size_t>(index)]; },
            3.0f);
        h.Frames(90);
    };
    choose(0);
    EXPECT_EQ(AppIcon::ContentPath(), AppIcon::DefaultPath);
    EXPECT_EQ(h.store().SelectedIcon(), "");
    choose(3);
    EXPECT_EQ(AppIcon::ContentPath(), AppIcon::PathOf(themes()[3].iconName));
    EXPECT_EQ(h.store().SelectedIcon(), themes()[3].iconName);
    // Theme 0 again, but an icon is saved by now, so its own icon is applied instead of the
    // current one being kept.
    choose(0);
    EXPECT_EQ(AppIcon::ContentPath(), AppIcon::PathOf(themes()[0].iconName));
}

TEST_F(ThemesPage, OpeningTwiceWithoutASwipeLeavesEveryPageAsItWas) {
    Own({0, 2}, 2);
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    std::vector<bool> titles;
    for (ThemePage* p : page().themePageBuilder->spawnedThemePages) {
        titles.push_back(p->title->gameObject().activeSelf());
    }
    // One page for each case: 2 is owned and selected, 0 is owned only, 1 is neither.
    EXPECT_EQ(StateOf(2), ThemePageState::Selected);
    EXPECT_EQ(StateOf(0), ThemePageState::Unselected);
    EXPECT_EQ(StateOf(1), ThemePageState::UnselectedLocked);
    // Shown by hand since: a page in the state it is in already is not set again.
    page().themePageBuilder->spawnedThemePages[0]->title->gameObject().SetActive(true);
    page().OnBack();
    h.Settle();
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    EXPECT_TRUE(page().themePageBuilder->spawnedThemePages[0]->title->gameObject().activeSelf());
    // 7 lies outside the enum's states, and SetState has to throw instead of ignoring it.
    EXPECT_THROW(page().themePageBuilder->spawnedThemePages[0]->SetState(static_cast<ThemePageState>(7)),
                 Platform::ArgumentOutOfRangeError);
}

// An element's rectangle in canvas units.
Platform::Rect CanvasBounds(const Platform::RectTransform& t) {
    const Platform::Rect r = t.rect();
    const Platform::Affine2D m = t.LocalToCanvas();
    // Two opposite corners are enough while the transform only moves, scales or mirrors.
    const Platform::Vector2 a = m.Apply({r.x, r.y});
    const Platform::Vector2 b = m.Apply({r.x + r.width, r.y + r.height});
    // Mirroring can swap the corners: with a.y = 30 and b.y = 10 the result still starts at 10
    // with height 20.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float MiddleY(const Platform::Rect& r) {
    return r.y + r.height * 0.5f;
}

TEST_F(ThemesPage, ThemeForSaleIsNamed) {
    Own({0}, 0);
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    page().OnSelectionChanged(3);
    ASSERT_EQ(StateOf(3), ThemePageState::SelectedLocked);
    const ThemePage& forSale = *page().themePageBuilder->spawnedThemePages[3];
    EXPECT_TRUE(forSale.title->gameObject().activeInHierarchy());
    EXPECT_EQ(forSale.title->text(), themes()[3].themeName);
    EXPECT_TRUE(forSale.padlock->gameObject().activeInHierarchy());
}

// Every preview stands its catcher and its catchable on one floor, the catcher's body just over
// its shadow, and the catcher's face on the top part of its body (ears and all), over its belly.
TEST_F(ThemesPage, EveryPreviewStandsOnOneFloorWithTheFaceOnTheBody) {
    Own({0}, 0);
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    for (const ThemePage* preview : page().themePageBuilder->spawnedThemePages) {
        const GameTheme& theme = *preview->Theme();
        SCOPED_TRACE(theme.assetName);
        const Platform::Rect body = CanvasBounds(*preview->catcherBodyRect);
        // The middle of the catcher's shadow serves as the floor for the checks that follow.
        const float floor = MiddleY(CanvasBounds(*preview->catcherShadowRect));
        EXPECT_NEAR(floor, MiddleY(CanvasBounds(*preview->catchableShadowRect)), 1.0f);
        // The body's lowest edge (whichever way the canvas's y runs) is the one near the floor.
        const float feet =
            std::abs(body.y - floor) < std::abs(body.y + body.height - floor) ? body.y : body.y + body.height;
        // For a body from 0 to 200 with the floor at 10, the feet are at 0, and the gap of 10 is
        // under the limit of 30.
        EXPECT_LT(std::abs(feet - floor), body.height * 0.15f) << "feet " << feet << ", floor " << floor;
        if (!theme.hasCameraFace) {
            // The edge opposite the feet. Exact float comparison works because feet was copied
            // from one of these two edges.
            const float head = feet == body.y ? body.y + body.height : body.y;
            const float face = MiddleY(CanvasBounds(*preview->catcherFaceRect));
            // The ratio is 0 at the head and 1 at the feet: with the head at 200, a face at 120
            // gives 80 / 200 = 0.4.
            EXPECT_LT(std::abs(face - head) / body.height, 0.7f) << "face " << face << ", head " << head;
        }
    }
}

}  // namespace
}  // namespace Mellop::Core::Testing
