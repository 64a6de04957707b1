// The small operations of the configuration records.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/GameTheme.h"
#include "core/TemplateManager.h"
#include "platform/Errors.h"
#include "platform/Random.h"

using namespace Mellop::Core;
using Mellop::Platform::Random;
using Mellop::Platform::Vector2;
using Mellop::Platform::Vector3;

namespace {
// Keeps the arguments of each Spawn call in call order, so a test can check what was spawned and
// also that nothing was.
struct SpawnRecorder : EffectSpawner {
    struct Spawned {
        TemplateRef effect;
        Vector3 position;
        float zRotation;
        float lifetime;
    };
    std::vector<Spawned> spawned;
    void Spawn(const TemplateRef& effect, Vector3 position, float zRotation, float lifetime) override {
        spawned.push_back({effect, position, zRotation, lifetime});
    }
};
}  // namespace

TEST(GameData, SongsAreFoundByAssetNameNotByTitle) {
    GameData data;
    data.tracks.resize(2);
    data.tracks[0].assetName = "ode";
    data.tracks[0].songName = "Ode to Joy";
    data.tracks[1].assetName = "Ode";
    // The result points into data.tracks itself, so it stays valid only until the vector
    // reallocates.
    EXPECT_EQ(data.GetTrackDataByName("ode"), &data.tracks[0]);
    EXPECT_EQ(data.GetTrackDataByName("Ode"), &data.tracks[1]);  // case-sensitive
    EXPECT_EQ(data.GetTrackDataByName("Ode to Joy"), nullptr);
    EXPECT_EQ(data.GetTrackDataByName(""), nullptr);
}

TEST(TemplateManager, BounceMultiplierEffectByBounceCount) {
    TemplateManager templates;
    templates.multiplierParticleX2 = "x2";
    templates.multiplierParticleX3 = "x3";
    templates.multiplierParticleX4 = "x4";
    templates.multiplierParticleX5 = "x5";
    // One to three bounces have their own effects, x2 to x4. Any other count tried here, including
    // zero and negative ones, falls through to x5.
    const std::pair<int, const char*> cases[] = {{1, "x2"}, {2, "x3"}, {3, "x4"}, {0, "x5"},
                                                 {4, "x5"}, {7, "x5"}, {-1, "x5"}};
    for (const auto& [bounces, effect] : cases) {
        EXPECT_EQ(templates.GetBounceMultiplier(bounces), effect) << bounces;
    }
}

TEST(TemplateManager, ShowPointsSpawnsTheEffectOfTheAmountOnly) {
    TemplateManager templates;
    templates.pointParticles = {"p1", "p2", "p3"};
    SpawnRecorder spawner;
    // Amounts count from 1, so with three effects 0, -1, 4 and 11 are outside the list and must be
    // ignored without an error. Amount 3 below picks the entry at index 2.
    for (int amount : {0, -1, 4, 11}) {
        templates.ShowPoints(amount, {1, 2}, spawner);
    }
    EXPECT_TRUE(spawner.spawned.empty());
    templates.ShowPoints(3, {1.5f, 2.5f}, spawner);
    ASSERT_EQ(spawner.spawned.size(), 1u);
    EXPECT_EQ(spawner.spawned[0].effect, "p3");
    EXPECT_EQ(spawner.spawned[0].position, Vector3(1.5f, 2.5f, 0));
    EXPECT_EQ(spawner.spawned[0].lifetime, 5.0f);
}

TEST(GameSettings, LookAheadTimeByDifficulty) {
    GameSettings settings;
    settings.lookAheadTime = 1.5f;
    settings.lookAheadTimeEasy = 2.0f;
    EXPECT_EQ(settings.LookAheadTimeFor(TrackDifficulty::Easy), 2.0f);
    // Easy has a look-ahead time of its own; the other difficulties share the general one.
    for (TrackDifficulty d : {TrackDifficulty::Normal, TrackDifficulty::Hard, TrackDifficulty::Comedy}) {
        EXPECT_EQ(settings.LookAheadTimeFor(d), 1.5f);
    }
}

TEST(GameSettings, BounceLaunchAwayFromTheCatcherAndSpinAgainstIt) {
    Random::Seed(31);
    GameSettings settings;
    bool flipLeft = false;
    bool flipRight = false;
    for (int i = 0; i < 500; ++i) {
        // The sign of the first argument gives the horizontal direction: -1 turns a speed of 2 to
        // 4 into -2 to -4. The vertical speed is positive either way.
        const Vector2 left = settings.GetVelocity(-1.0f, false);
        ASSERT_LE(left.x, -2.0f);
        ASSERT_GE(left.x, -4.0f);
        ASSERT_GE(left.y, 10.0f);
        ASSERT_LE(left.y, 20.0f);
        // A flip uses its own narrow ranges. Its horizontal range covers both signs, so the ball
        // may go either way whatever direction was passed.
        const Vector2 flip = settings.GetVelocity(-1.0f, true);
        ASSERT_LE(std::abs(flip.x), 1.0f);
        ASSERT_GE(flip.y, 7.0f);
        ASSERT_LE(flip.y, 8.0f);
        flipLeft |= flip.x < 0;
        flipRight |= flip.x > 0;
        // The spin takes the opposite sign to the direction: 1 gives -2000 to -1000, and -1 gives
        // a positive spin.
        const float spin = settings.GetAngular(1.0f);
        ASSERT_LE(spin, -1000.0f);
        ASSERT_GE(spin, -2000.0f);
        ASSERT_GE(settings.GetAngular(-1.0f), 1000.0f);
    }
    EXPECT_TRUE(flipLeft && flipRight);  // the flip range spans zero
}

TEST(GameSettings, HorizontalSpeedIsDrawnBeforeVertical) {
    GameSettings settings;
    Random::Seed(32);
    // Repeats the two draws by hand and then rewinds the seed, so the exact match fails if
    // GetVelocity draws in the other order. Direction 1 leaves the sign of x as drawn.
    const float x = Random::Range(settings.velocityXRange.x, settings.velocityXRange.y);
    const float y = Random::Range(settings.velocityYRange.x, settings.velocityYRange.y);
    Random::Seed(32);
    EXPECT_EQ(settings.GetVelocity(1.0f, false), Vector2(x, y));
}

TEST(GameTheme, SoundsAreUniformPicksAndAnEmptyListFailsLoudly) {
    Random::Seed(33);
    GameTheme theme;
    theme.splatSounds = {"a.ogg", "b.ogg", "c.ogg"};
    std::set<std::string> heard;
    // A hundred picks from three sounds make it practically impossible to miss one if the choice
    // is uniform.
    for (int i = 0; i < 100; ++i) {
        heard.insert(theme.GetSplatSound());
    }
    EXPECT_EQ(heard.size(), 3u);
    // No dink sounds were set, so the pick has no valid index and throws instead of returning an
    // empty name.
    EXPECT_THROW(theme.GetDinkSound(), Mellop::Platform::IndexOutOfRangeError);
}
