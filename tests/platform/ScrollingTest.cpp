// The vertical scroll view and the horizontal paged view, dragged headless frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/Errors.h"
#include "platform/HeadlessDriver.h"
#include "platform/LayoutGroup.h"
#include "platform/PagedView.h"
#include "platform/SceneDrawing.h"
#include "platform/ScrollView.h"

using namespace Mellop::Platform;
using namespace Mellop::Platform::Testing;

namespace {

// Drags the finger in view pixels (y up) from one point to another, `step` pixels per frame, and
// optionally lets go.
void Drag(HeadlessDriver& driver, Vector2 from, Vector2 to, float step, bool release = true) {
    const float h = driver.scene().input().screenSize().y;
    const float distance = Vector2::Distance(from, to);
    const int frames = std::max(1, static_cast<int>(distance / step));
    for (int i = 0; i <= frames; ++i) {
        const Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / frames);
        driver.SetTouch(true, {p.x, h - p.y});
        driver.Step();
    }
    if (release) {
        driver.SetTouch(false, {to.x, h - to.y});
        driver.Step();
    }
}

struct Pages {
    PagedView* view = nullptr;
    RectTransform* content = nullptr;
};

// An 800 x 600 viewport at the centre of the screen with four pages of its width.
Pages MakePages(Scene& scene) {
    Canvas& canvas = MakeCanvas(scene, "canvas");
    Pages pages;
    Box viewport = MakeBox(canvas.gameObject(), "viewport", Centered({800, 600}));
    viewport.object().CreateChild("content", [&](GameObject& o) {
        pages.content =
            &o.AddComponent<RectTransform>(RectLayout::Point({0, 0.5f}, {0, 0.5f}, {}, {3200, 600}));
        o.AddComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal);
        for (int i = 0; i < 4; ++i) {
            MakeBox(o, "page", Centered({800, 600}), false);
        }
    });
    pages.view = &viewport.object().AddComponent<PagedView>(*pages.content);
    return pages;
}

}  // namespace

TEST(PagedView, ADragSnapsToTheNearestPageAndReportsIt) {
    Scene scene;
    HeadlessDriver driver(scene);
    Pages p = MakePages(scene);
    std::vector<int> settled;
    p.view->OnPageSettled.Add([&](int page) { settled.push_back(page); });
    driver.Step();
    EXPECT_EQ(p.view->pageCount(), 4);

    // Step 1: a slow drag of 500 to the left, more than half a page: the next page.
    Drag(driver, {740, 960}, {240, 960}, 5);
    EXPECT_EQ(p.view->currentPage(), 1);
    EXPECT_TRUE(driver.RunUntil([&] { return !p.view->moving(); }, 120));
    EXPECT_EQ(settled, std::vector<int>{1});
    EXPECT_FLOAT_EQ(p.content->anchoredPosition().x, -800);

    // Step 2: a slow drag of 300 back: less than half a page, so it glides back to page 1.
    Drag(driver, {240, 960}, {540, 960}, 5);
    driver.RunUntil([&] { return !p.view->moving(); }, 120);
    EXPECT_EQ(settled, (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(p.content->anchoredPosition().x, -800);

    // Step 3: a quick flick of 150 to the left turns one page.
    Drag(driver, {600, 960}, {450, 960}, 50);
    driver.RunUntil([&] { return !p.view->moving(); }, 120);
    EXPECT_EQ(settled.back(), 2);

    // Step 4: dragging far past the last page stops at the last page.
    Drag(driver, {900, 960}, {180, 960}, 5);
    Drag(driver, {900, 960}, {180, 960}, 5);
    driver.RunUntil([&] { return !p.view->moving(); }, 120);
    EXPECT_EQ(settled.back(), 3);
    EXPECT_FLOAT_EQ(p.content->anchoredPosition().x, -2400);
}

TEST(PagedView, CodeMovesItToAPageAtOnceOrGliding) {
    Scene scene;
    HeadlessDriver driver(scene);
    Pages p = MakePages(scene);
    std::vector<int> settled;
    p.view->OnPageSettled.Add([&](int page) { settled.push_back(page); });
    driver.Step();
    p.view->GoToPage(2);
    EXPECT_EQ(p.view->currentPage(), 2);
    EXPECT_FLOAT_EQ(p.content->anchoredPosition().x, -1600);
    EXPECT_EQ(settled, std::vector<int>{2});
    p.view->GoToPage(0, true);
    EXPECT_TRUE(p.view->moving());
    EXPECT_TRUE(driver.RunUntil([&] { return !p.view->moving(); }, 120));
    EXPECT_EQ(settled, (std::vector<int>{2, 0}));
    EXPECT_FLOAT_EQ(p.content->anchoredPosition().x, 0);
    EXPECT_THROW(p.view->GoToPage(4), ArgumentOutOfRangeError);
    EXPECT_THROW(p.view->GoToPage(-1), ArgumentOutOfRangeError);
}

TEST(ScrollView, TheContentFollowsTheFingerWithinItsEdgesAndGlidesOn) {
    Scene scene;
    HeadlessDriver driver(scene);
    Canvas& canvas = MakeCanvas(scene, "canvas");
    Box viewport = MakeBox(canvas.gameObject(), "viewport", Centered({600, 400}));
    RectTransform* content = nullptr;
    viewport.object().CreateChild("content", [&](GameObject& o) {
        content = &o.AddComponent<RectTransform>(RectLayout::Point({0.5f, 1}, {0.5f, 1}, {}, {600, 0}));
        LayoutGroup& list = o.AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
        list.fitContent = true;
        for (int i = 0; i < 10; ++i) {
            MakeBox(o, "row", Centered({600, 100}), false);
        }
    });
    ScrollView& scroll = viewport.object().AddComponent<ScrollView>(*content);
    driver.Step();  // the layout is rebuilt in the frame's late work
    EXPECT_FLOAT_EQ(content->size().y, 1000);
    EXPECT_FLOAT_EQ(scroll.maxScrollOffset(), 600);
    EXPECT_FLOAT_EQ(scroll.scrollOffset(), 0);

    // Step 1: a slow drag up by 200 scrolls down the list by what moved after the drag began.
    Drag(driver, {540, 860}, {540, 1060}, 4);
    EXPECT_GE(scroll.scrollOffset(), 200 - SceneDrawing::kDragThreshold);
    EXPECT_LE(scroll.scrollOffset(), 200);
    driver.RunFrames(60);

    // Step 2: dragging down past the top stops at the top.
    Drag(driver, {540, 1100}, {540, 700}, 4);
    EXPECT_FLOAT_EQ(scroll.scrollOffset(), 0);

    // Step 3: a flick glides on after the finger lets go, slows down and stays within the end.
    Drag(driver, {540, 860}, {540, 1000}, 35);
    const float released = scroll.scrollOffset();
    driver.RunFrames(10);
    EXPECT_GT(scroll.scrollOffset(), released);
    EXPECT_TRUE(driver.RunUntil([&] { return scroll.velocity() == 0.0f; }, 600));
    EXPECT_LE(scroll.scrollOffset(), 600);

    // Step 4: a flick that stops and holds still before letting go does not glide.
    scroll.ScrollToTop();
    Drag(driver, {540, 860}, {540, 1000}, 35, false);
    driver.RunFrames(30);
    driver.SetTouch(false, {540, 1920 - 1000});
    driver.Step();
    const float held = scroll.scrollOffset();
    driver.RunFrames(10);
    EXPECT_NEAR(scroll.scrollOffset(), held, 1.0f);

    scroll.ScrollToTop();
    EXPECT_NEAR(scroll.scrollOffset(), 0, 1e-3f);
    scroll.SetScrollOffset(5000);
    EXPECT_FLOAT_EQ(scroll.scrollOffset(), 600);
}
