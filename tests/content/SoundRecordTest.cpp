// The effect clip groups and the numbered splat and dink sounds that the themes name, as rendered.
#include <gtest/gtest.h>

#include "SongContent.h"

using namespace ContentTest;

namespace {

// Each name is a key of AudioReferences.json that holds a list of clip paths, unlike those in
// kSingles, which hold one path.
const std::vector<std::string> kGroups = {"buttonDownClips", "buttonUpClips", "swooshClips",   "loseSounds",
                                          "flipCatches",     "jumpSounds",    "perfectSounds", "coinSounds",
                                          "cheerSounds",     "booSounds"};
const std::vector<std::string> kSingles = {"coinEnd", "openScreen", "closeScreen"};

// A failed ASSERT returns from this helper alone, so the calling test goes on and reports every
// bad clip in one run. An unreadable file stops here, before its zero frame count adds a second
// failure.
void ExpectPlayable(const std::string& path) {
    const ClipInfo clip = ReadClip(BuiltContent() / path);
    ASSERT_TRUE(clip.exists) << path << " is not rendered";
    EXPECT_GT(clip.frames, 0) << path;
    EXPECT_LT(clip.peak, 0.99f) << path;
}

}  // namespace

TEST(Sounds, EveryClipGroupHoldsRenderedClips) {
    const nlohmann::json record = ReadJson(SourceContent() / "sounds" / "AudioReferences.json");
    EXPECT_EQ(record.at("assetName"), "AudioReferences");
    for (const std::string& group : kGroups) {
        // Checked first because at throws on a missing key, which would hide the name of the
        // group.
        ASSERT_TRUE(record.contains(group)) << group;
        EXPECT_FALSE(record.at(group).empty()) << group << " is played, so it must not be empty";
        for (const auto& path : record.at(group)) {
            ExpectPlayable(path.get<std::string>());
        }
    }
    for (const std::string& single : kSingles) {
        ExpectPlayable(record.at(single).get<std::string>());
    }
    // The end screen pops star n with flip catch n - 1.
    EXPECT_GE(record.at("flipCatches").size(), 5u);
}

TEST(Sounds, TheThemesSplatAndDinkSoundsAreRendered) {
    // Both ends count, so numbers 1 to 14 of each kind must exist, 28 clips in all.
    for (int n = 1; n <= 14; ++n) {
        ExpectPlayable("sounds/splat-" + std::to_string(n) + ".ogg");
        ExpectPlayable("sounds/dink-" + std::to_string(n) + ".ogg");
    }
    ExpectPlayable("sounds/calibration.ogg");
    ExpectPlayable("sounds/splash-jingle.ogg");
}
