// Sprites of the content are drawn about their SVG origin, wherever the viewBox puts it; sprites and
// clips are loaded once each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/ContentClips.h"
#include "content/ContentSprites.h"
#include "platform/ContentRoot.h"
#include "platform/Log.h"

using Mellop::Core::ContentSprites;
using Mellop::Platform::Vector2;

TEST(ContentSprites, ThePivotIsTheSvgOriginWithinTheViewBox) {
    const struct {
        const char* svg;
        Vector2 pivot;
    } cases[] = {
        {R"(<svg width="140" height="110" viewBox="-70 -20 140 110">)", {0.5f, 90.0f / 110.0f}},  // a catcher
        {R"(<svg viewBox='-30,-20,60,40' width="60">)", {0.5f, 0.5f}},                            // commas
        {R"(<svg viewBox="0 -90 60 90">)", {0.0f, 0.0f}},  // drawn up and right of its origin
        {R"(<svg width="10" height="10"><rect viewBox="-5 -5 10 10"/></svg>)",
         {0.5f, 0.5f}},                                 // none on the root
        {R"(<svg viewBox="0 0 0 10">)", {0.5f, 0.5f}},  // empty
        {"not an svg", {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const Vector2 pivot = ContentSprites::PivotOfSvgOrigin(c.svg);
        EXPECT_NEAR(pivot.x, c.pivot.x, 1e-6f) << c.svg;
        EXPECT_NEAR(pivot.y, c.pivot.y, 1e-6f) << c.svg;
    }
}

TEST(ContentSprites, LoadsEachSpriteOnceAndGivesEmptyOnesForMissingFiles) {
    const char* source = std::getenv("MELLOP_SOURCE_DIR");
    Mellop::Platform::ContentRoot::Override(std::filesystem::path(source != nullptr ? source : ".") /
                                            "content");
    ContentSprites sprites;
    const auto face = sprites.Get("art/catcher/face-default.svg");
    ASSERT_TRUE(face.valid());
    EXPECT_EQ(face.worldSize(), Vector2(0.6f, 0.4f));
    EXPECT_EQ(sprites.Get("art/catcher/face-default.svg").id(), face.id());
    EXPECT_FALSE(sprites.Get("art/none.svg").valid());
    EXPECT_FALSE(sprites.Get("").valid());
    Mellop::Platform::ContentRoot::Override({});
}

TEST(ContentClips, AMissingClipIsLoggedOnceAndStaysSilent) {
    Mellop::Platform::AudioClipLoader loader(48000);
    Mellop::Core::ContentClips clips(loader);
    Mellop::Platform::LogCapture log;
    EXPECT_EQ(clips.Get("sounds/none.ogg"), nullptr);
    EXPECT_EQ(clips.Get("sounds/none.ogg"), nullptr);
    EXPECT_EQ(clips.Get(""), nullptr);
    EXPECT_EQ(log.Count(Mellop::Platform::LogLevel::Error), 1);
}
