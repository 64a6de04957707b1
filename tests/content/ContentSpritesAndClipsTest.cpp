// Sprites and clips of the content are loaded once each; sprites are drawn about their SVG origin.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildTree.h"
#include "content/ContentClips.h"
#include "content/ContentSprites.h"
#include "platform/ContentRoot.h"
#include "platform/Log.h"

using Mellop::Core::ContentSprites;
using Mellop::Platform::Vector2;

TEST(ContentSprites, LoadsEachSpriteOnceAndGivesEmptyOnesForMissingFiles) {
    // The override applies beyond this object, so the test clears it at the end; otherwise later
    // tests would read from this folder too.
    Mellop::Platform::ContentRoot::Override(Mellop::BuildTree::SourceDir() / "content");
    ContentSprites sprites;
    const auto face = sprites.Get("art/catcher/face-default.svg");
    ASSERT_TRUE(face.valid());
    EXPECT_EQ(face.worldSize(), Vector2(0.6f, 0.4f));  // 100 SVG units to the world unit
    // An equal id shows that the second request reuses the loaded sprite and does not make
    // another.
    EXPECT_EQ(sprites.Get("art/catcher/face-default.svg").id(), face.id());
    // The divider stands on the floor line at the screen edge: its origin is its lower-left part.
    const auto divider = sprites.Get("themes/Mellop/divider.svg");
    // The pivot is a fraction of the sprite's size: 40 of 120 units across is about 0.33, and 30
    // of 110 is about 0.27.
    EXPECT_FLOAT_EQ(divider.pivot.x, 40.0f / 120.0f);
    EXPECT_FLOAT_EQ(divider.pivot.y, 30.0f / 110.0f);

    Mellop::Platform::LogCapture log;
    EXPECT_FALSE(sprites.Get("art/none.svg").valid());
    // The second request for the missing path must stay quiet, which is why the count below is 1
    // and not 2.
    EXPECT_FALSE(sprites.Get("art/none.svg").valid());
    EXPECT_EQ(log.Count("art/none.svg"), 1);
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
    // Three requests give one error: the repeated path is not reported again, and the empty path
    // gives null without an error.
    EXPECT_EQ(log.Count(Mellop::Platform::LogLevel::Error), 1);
}

TEST(ContentClips, EachClipIsLoadedOnceThroughItsLoader) {
    std::vector<std::string> asked;
    Mellop::Core::ContentClips clips([&](const std::string& path) {
        asked.push_back(path);
        const std::vector<float> samples(480, 0.1f);
        return Mellop::Platform::AudioClip::FromSamples(path, samples, 1, 48000, 48000);
    });
    const auto splat = clips.Get("sounds/splat-1.ogg");
    ASSERT_NE(splat, nullptr);
    EXPECT_EQ(clips.Get("sounds/splat-1.ogg"), splat);
    EXPECT_EQ(clips.Get(""), nullptr);
    // One entry after three requests: the repeat was answered from the kept clip, and the empty
    // path never reached the loader.
    EXPECT_EQ(asked, std::vector<std::string>{"sounds/splat-1.ogg"});
}

TEST(ContentClips, AClipGotOnDemandWaitsUntilAskedOrGotAsAPlainClip) {
    Mellop::Platform::ContentRoot::Override(Mellop::BuildTree::BuildDir() / "content");
    Mellop::Platform::AudioClipLoader loader(48000);
    Mellop::Core::ContentClips clips(loader);
    const auto stem = clips.GetOnDemand("songs/ode-to-joy/drums.ogg");
    ASSERT_NE(stem, nullptr);
    // The length is already known although nothing has been decoded yet.
    EXPECT_GT(stem->samples(), 0);
    // Lets any queued work finish first; without this wait, zero decoded frames could just mean
    // that decoding had not got that far.
    loader.WaitIdle();
    EXPECT_EQ(stem->decodedFrames(), 0);
    // The same clip wanted at once: the one already made, now decoding.
    EXPECT_EQ(clips.Get("songs/ode-to-joy/drums.ogg"), stem);
    // Get hands the clip back without waiting for the decoding, so the test blocks here before
    // comparing frame counts.
    stem->WaitUntilLoaded();
    EXPECT_FALSE(stem->failed());
    EXPECT_EQ(stem->decodedFrames(), stem->storedFrames());
    Mellop::Platform::ContentRoot::Override({});
}
