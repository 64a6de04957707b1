/*
 * Sends key presses and wheel turns to DesktopControls over a headless scene and checks which page
 * moves. The controls fetch the screen manager through a callback, so one instance serves the home
 * screen, the song list and the themes in turn. Scroll offset shows the result on the list, page
 * index on the themes.
 */
#include <gtest/gtest.h>

#include "app/DesktopControls.h"
#include "pages/PagesHarness.h"
#include "pages/SongButton.h"
#include "pages/SongPageBuilder.h"
#include "pages/SongsPageManager.h"
#include "pages/ThemePageManager.h"
#include "platform/PagedView.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"

namespace Mellop::Core::Testing {
namespace {

TEST(DesktopPages, LeftAndRightPageAndTheWheelScrollsThePageShownAndNothingElse) {
    PagesHarness h;
    ASSERT_TRUE(h.Start());
    DesktopControls controls([&h] { return h.g().ui.screens; }, [] {});
    // On the home screen they do nothing.
    controls.KeyPressed("Down");
    controls.WheelTurned(-1.0f);
    EXPECT_EQ(h.g().ui.screens->requestedScene(), UIScene::Home);

    h.store().saveData.selectedSong = "twinkle-twinkle";
    ASSERT_TRUE(h.Open(&UiManager::OnTracks));
    Platform::ScrollView& list = *h.g().pages.songsPage->scrollView;
    list.SetScrollOffset(0.0f);
    const float song = SongButton::DefaultDeselectedHeight + h.g().pages.songsPage->songPageBuilder->gap;
    // Two notches down move two collapsed buttons with their gaps; one notch back leaves the
    // offset at one.
    controls.WheelTurned(-2.0f);  // towards the player: down the list
    EXPECT_FLOAT_EQ(list.scrollOffset(), 2.0f * song);
    controls.WheelTurned(1.0f);
    EXPECT_FLOAT_EQ(list.scrollOffset(), song);
    controls.KeyPressed("Right");
    EXPECT_FLOAT_EQ(list.scrollOffset(),
                    std::min(song + list.rectTransform().size().y, list.maxScrollOffset()));
    // The first Left takes back at most one view height, the second stops at zero.
    controls.KeyPressed("Left");
    controls.KeyPressed("Left");
    EXPECT_FLOAT_EQ(list.scrollOffset(), 0.0f);

    controls.KeyPressed("Escape");
    h.Settle();
    ASSERT_TRUE(h.Open(&UiManager::OnThemes));
    Platform::PagedView& pages = *h.g().pages.themesPage->horizontalScrollSnap;
    const int first = pages.currentPage();
    // Takes whichever neighbour exists: on the last page that is the one to the left.
    controls.KeyPressed(first + 1 < pages.pageCount() ? "Right" : "Left");
    const int next = first + 1 < pages.pageCount() ? first + 1 : first - 1;
    EXPECT_EQ(pages.currentPage(), next);
    ASSERT_TRUE(h.RunUntil([&] { return h.g().pages.themesPage->selectedThemeIndex == next; }, 3.0f));
    controls.WheelTurned(next > first ? 1.0f : -1.0f);
    EXPECT_EQ(pages.currentPage(), first);
}

}  // namespace
}  // namespace Mellop::Core::Testing
