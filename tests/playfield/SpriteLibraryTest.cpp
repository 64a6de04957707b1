/*
 * Checks how a sprite's pivot is worked out from SVG text and how the library keeps sprites by
 * path. The pivot cases pass literal tags to a static function and need no files, while the
 * loading case reads from the content folder.
 */
#include "playfield/SpriteLibrary.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

using Mellop::Core::SpriteLibrary;
using Mellop::Platform::Vector2;

TEST(SpriteLibrary, ThePivotSitsOnTheSvgOrigin) {
    // Pivots are fractions of the viewBox, with y counted up from the bottom although SVG y runs
    // down. In the second case the origin lies 80 of 110 below the top, so y is 30/110.
    const struct {
        const char* svg;
        Vector2 pivot;
    } cases[] = {
        {R"(<svg width="52" height="52" viewBox="-26 -26 52 52">)", {0.5f, 0.5f}},  // centred
        {R"(<svg width="120" height="110" viewBox="-40 -80 120 110">)", {1.0f / 3.0f, 30.0f / 110.0f}},
        {R"(<svg width="60" height="15" viewBox="-30,-15,60,15">)", {0.5f, 0.0f}},  // on its bottom edge
        {R"(<svg width="10" height="10">)", {0.5f, 0.5f}},                          // no viewBox: centre
        {R"(<svg viewBox="0 0 0 10">)", {0.5f, 0.5f}},                              // degenerate
        {R"(<svg viewBox="a b c d">)", {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const Vector2 pivot = SpriteLibrary::OriginPivot(c.svg);
        EXPECT_FLOAT_EQ(pivot.x, c.pivot.x) << c.svg;
        EXPECT_FLOAT_EQ(pivot.y, c.pivot.y) << c.svg;
    }
}

TEST(SpriteLibrary, EachPathIsReadOnceAndAMissingOneIsAnEmptySprite) {
    SpriteLibrary sprites("content");
    const auto& first = sprites.Get("themes/Mellop/catchable.svg");
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(&sprites.Get("themes/Mellop/catchable.svg"), &first);
    EXPECT_FLOAT_EQ(first.worldSize().x, 0.52f);  // 100 SVG units to the world unit

    // Capture starts after the good load, so the count covers just the two failed lookups, which
    // together log once.
    Mellop::Platform::LogCapture log;
    EXPECT_FALSE(sprites.Get("themes/Nowhere/catchable.svg").valid());
    EXPECT_FALSE(sprites.Get("themes/Nowhere/catchable.svg").valid());
    EXPECT_EQ(log.Count("Sprite themes/Nowhere/catchable.svg not found"), 1);
    EXPECT_FALSE(sprites.Get("").valid());
}
