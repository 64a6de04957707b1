/*
 * Checks how anchors, pivot, offset and size turn into a rectangle inside a parent, with y
 * pointing up. Resolve gives a position and a rectangle relative to it, which a helper adds up so
 * that the cases can be written in the parent's space. SizeIn is checked apart, as it needs only
 * the parent's size.
 */
#include "platform/RectLayout.h"

#include <gtest/gtest.h>

using Mellop::Platform::Rect;
using Mellop::Platform::RectLayout;
using Mellop::Platform::Vector2;

namespace {

// Where the rectangle's corners land in the parent's space.
Rect InParent(const RectLayout& layout, const Rect& parent) {
    const RectLayout::Placement p = layout.Resolve(parent);
    // The local rectangle is measured from the pivot, and localPosition is where that pivot lies
    // in the parent, so their sum is the lower left corner.
    return {p.localPosition.x + p.localRect.x, p.localPosition.y + p.localRect.y, p.localRect.width,
            p.localRect.height};
}

}  // namespace

TEST(RectLayout, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
    // A parent of 1080 x 1920 with its pivot at the centre: its own rectangle starts at -540, -960.
    const Rect parent{-540, -960, 1080, 1920};
    // Take the top-left case: the anchor is at (-540, 960), and the offset (40, -30) puts the
    // pivot at (-500, 930). The pivot is the rectangle's top left corner, so its lower edge is 100
    // further down, at 830.
    const struct {
        const char* name;
        RectLayout layout;
        Rect expected;
    } cases[] = {
        {"centred point anchor",
         RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}),
         {-100, -50, 200, 100}},
        {"top-left anchor, top-left pivot, moved in",
         RectLayout::Point({0, 1}, {0, 1}, {40, -30}, {200, 100}),
         {-500, 830, 200, 100}},
        {"bottom-right anchor, centred pivot",
         RectLayout::Point({1, 0}, {0.5f, 0.5f}, {-100, 50}, {200, 100}),
         {340, -960, 200, 100}},
        {"pivot off the rectangle",
         RectLayout::Point({0.5f, 0.5f}, {2, 0}, {0, 0}, {10, 10}),
         {-20, 0, 10, 10}},
        {"full stretch", RectLayout::Stretch(), {-540, -960, 1080, 1920}},
        {"stretch with insets", RectLayout::Stretch({20, 30}, {-40, -50}), {-520, -930, 1020, 1840}},
        {"horizontal stretch along the top",
         [] {
             RectLayout l;
             l.anchorMin = {0, 1};
             l.anchorMax = {1, 1};
             l.pivot = {0.5f, 1};
             // Added to the distance between the anchors: 1080 - 100 = 980 wide, and 0 + 300 high
             // because both anchors share one y.
             l.sizeDelta = {-100, 300};
             // The pivot is at the top edge, so that edge lies at 960 - 20 = 940 and the lower one
             // at 640.
             l.anchoredPosition = {0, -20};
             return l;
         }(),
         {-490, 640, 980, 300}},
    };
    for (const auto& c : cases) {
        const Rect r = InParent(c.layout, parent);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
    }
}

TEST(RectLayout, AStretchedRectangleFollowsItsParentsSize) {
    const RectLayout l = RectLayout::Stretch({10, 10}, {-10, -10});
    // The insets take 10 from each side: 100 - 20 = 80 and 50 - 20 = 30.
    EXPECT_EQ(l.SizeIn({100, 50}), Vector2(80, 30));
    EXPECT_EQ(l.SizeIn({1000, 500}), Vector2(980, 480));
    // A point anchor keeps its size.
    EXPECT_EQ(RectLayout::Point({0, 0}, {0, 0}, {}, {64, 32}).SizeIn({1000, 500}), Vector2(64, 32));
}
