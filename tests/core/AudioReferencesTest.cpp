// The effect clip groups: random picks and the record read from JSON.
#include "core/AudioReferences.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Mellop::Core {
namespace {

using Platform::AudioClip;
using Platform::AudioClipPtr;

// A short silent clip; the tests tell clips apart by name alone.
AudioClipPtr Named(const std::string& name) {
    const std::vector<float> samples(16, 0.0f);
    return AudioClip::FromSamples(name, samples, 1, 48000, 48000);
}

// With three clips and 3000 picks each is due 1000 times. The standard deviation is about 26, so
// the margin of 100 is nearly four of them, and the fixed seed makes the counts the same on each
// run.
TEST(AudioReferences, GetRandomTakesAUniformIndexFromTheSharedGenerator) {
    const AudioReferences::ClipList list = {Named("a"), Named("b"), Named("c")};
    Platform::Random::Seed(7);
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) {
        ++counts[AudioReferences::GetRandom(list)->name()];
    }
    for (const auto& [name, count] : counts) {
        EXPECT_NEAR(count, 1000, 100) << name;
    }
    // The loop above sees just the clips that were picked at least once; a clip that never came up
    // would show here.
    EXPECT_EQ(counts.size(), 3u);

    // The same seed replays the same picks.
    Platform::Random::Seed(7);
    const std::string first = AudioReferences::GetRandom(list)->name();
    Platform::Random::Seed(7);
    EXPECT_EQ(AudioReferences::GetRandom(list)->name(), first);
}

// Each group holds a single clip, so the random pick is certain and the name shows which group the
// getter read.
TEST(AudioReferences, EachGetterPicksFromItsOwnGroupAndAnEmptyGroupIsAnIndexError) {
    AudioReferences refs;
    refs.buttonDownClips = {Named("down")};
    refs.buttonUpClips = {Named("up")};
    refs.swooshClips = {Named("swoosh")};
    refs.loseSounds = {Named("lose")};
    refs.flipCatches = {Named("flip")};
    refs.jumpSounds = {Named("jump")};
    refs.perfectSounds = {Named("perfect")};
    refs.coinSounds = {Named("coin")};
    refs.cheerSounds = {Named("cheer")};
    refs.booSounds = {Named("boo")};
    EXPECT_EQ(refs.GetButtonDown()->name(), "down");
    EXPECT_EQ(refs.GetButtonUp()->name(), "up");
    EXPECT_EQ(refs.GetSwoosh()->name(), "swoosh");
    EXPECT_EQ(refs.GetLoseSound()->name(), "lose");
    EXPECT_EQ(refs.GetFlipCatchSound()->name(), "flip");
    EXPECT_EQ(refs.GetJumpSound()->name(), "jump");
    EXPECT_EQ(refs.GetPerfectSound()->name(), "perfect");
    EXPECT_EQ(refs.GetCoinSound()->name(), "coin");
    EXPECT_EQ(refs.GetCheerSound()->name(), "cheer");
    EXPECT_EQ(refs.GetBooSound()->name(), "boo");
    EXPECT_THROW(AudioReferences::GetRandom({}), Platform::IndexOutOfRangeError);
}

TEST(AudioReferences, TheRecordIsReadByFieldNameAndBadValuesAreLoggedAndSkipped) {
    const auto record = nlohmann::json::parse(R"({
        "assetName": "AudioReferences",
        "buttonDownClips": ["sounds/down-1.ogg", "sounds/down-2.ogg"],
        "coinSounds": ["sounds/coin.ogg", "sounds/missing.ogg"],
        "booSounds": "sounds/boo.ogg",
        "coinEnd": "sounds/coin-end.ogg",
        "openScreen": 3
    })");
    std::vector<std::string> asked;
    auto load = [&](const std::string& path) -> AudioClipPtr {
        asked.push_back(path);
        // Stands for a file that cannot be loaded: the loader answers null for this one path and a
        // clip named after the path for the others.
        return path == "sounds/missing.ogg" ? nullptr : Named(path);
    };
    Platform::LogCapture log;
    const AudioReferences refs = AudioReferences::FromJson(record, load);
    EXPECT_EQ(refs.assetName, "AudioReferences");
    ASSERT_EQ(refs.buttonDownClips.size(), 2u);
    EXPECT_EQ(refs.buttonDownClips[1]->name(), "sounds/down-2.ogg");
    ASSERT_EQ(refs.coinSounds.size(), 1u);  // the clip that would not load is left out
    EXPECT_EQ(refs.coinEnd->name(), "sounds/coin-end.ogg");
    EXPECT_TRUE(refs.booSounds.empty());
    EXPECT_FALSE(refs.openScreen);
    // The two errors are booSounds, a string where a list is due, and openScreen, a number where a
    // path is due. The clip that came back null adds no third one.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
    EXPECT_EQ(log.Count("\"booSounds\""), 1);
    EXPECT_EQ(log.Count("\"openScreen\""), 1);

    // A field counts as missing when it ends up without a clip, whatever the reason: booSounds had
    // a bad value and closeScreen is not in the record. coinSounds still has one of its two clips,
    // so it is not named.
    const auto missing = refs.MissingClips();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "booSounds"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "closeScreen"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "coinSounds"), missing.end());
}

}  // namespace
}  // namespace Mellop::Core
