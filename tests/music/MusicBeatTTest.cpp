/*
 * Checks the beat phases worked out from a song time and a beat length. GetMusicTime comes first
 * and stores the phases, despite its name; GetBeatT then reads one per speed, as a saw, or as a
 * triangle when its flag is true. Each test uses its own object, so no phase carries over.
 */
#include "music/MusicBeatT.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"

using Mellop::Core::BeatSpeed;
using Mellop::Core::MusicBeatT;

namespace {
constexpr double SecPerBeat135 = 60.0 / 135.0;
}

TEST(MusicBeatT, PhasesAt135BeatsPerMinute) {
    MusicBeatT beat;
    beat.GetMusicTime(1.0, SecPerBeat135);  // 1.0 s is 2.25 beats
    const struct {
        BeatSpeed speed;
        float saw;
        // Rises to 1 at mid-period and falls back: a saw of 0.5625 is past the middle, so 2 * (1 -
        // 0.5625) = 0.875.
        float triangle;
    } cases[] = {
        {BeatSpeed::Half, 0.5f, 1.0f},                                             // 4.5 half beats
        {BeatSpeed::Single, 0.25f, 0.5f},     {BeatSpeed::Double, 0.125f, 0.25f},  // 2.25 of 2 beats
        {BeatSpeed::Bar, 0.5625f, 0.875f},                                         // 2.25 of 4 beats
        {BeatSpeed::Bar2, 0.28125f, 0.5625f}, {BeatSpeed::Bar4, 0.140625f, 0.28125f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(beat.GetBeatT(c.speed, false), c.saw, 1e-5f) << static_cast<int>(c.speed);
        EXPECT_NEAR(beat.GetBeatT(c.speed, true), c.triangle, 1e-5f) << static_cast<int>(c.speed);
    }
}

TEST(MusicBeatT, OnABoundaryBothPhasesAreZero) {
    MusicBeatT beat;
    // 2.0 / 0.5 is exactly 4 beats, so exact comparison holds. Bar2 and Bar4 are left out because
    // 4 beats is only part of their periods.
    beat.GetMusicTime(4.0 * 0.5, 0.5);  // exactly one bar of 0.5 s beats
    for (BeatSpeed speed : {BeatSpeed::Half, BeatSpeed::Single, BeatSpeed::Double, BeatSpeed::Bar}) {
        EXPECT_EQ(beat.GetBeatT(speed, false), 0.0f);
        EXPECT_EQ(beat.GetBeatT(speed, true), 0.0f);
    }
}

TEST(MusicBeatT, NegativeSongTimeGivesANegativeSawAndATriangleInRange) {
    MusicBeatT beat;
    beat.GetMusicTime(-1.0, SecPerBeat135);
    // -2.25 beats keeps its sign in the remainder, leaving -0.25.
    EXPECT_NEAR(beat.GetBeatT(BeatSpeed::Single, false), -0.25f, 1e-5f);
    EXPECT_NEAR(beat.GetBeatT(BeatSpeed::Bar, false), -0.5625f, 1e-5f);
    for (int k = 0; k < Mellop::Core::BeatSpeedCount; ++k) {
        const float triangle = beat.GetBeatT(static_cast<BeatSpeed>(k), true);
        EXPECT_GE(triangle, 0.0f);
        EXPECT_LE(triangle, 1.0f);
    }
    // -0.25 of a beat is three quarters of the way through the beat before it.
    EXPECT_NEAR(beat.GetBeatT(BeatSpeed::Single, true), 0.5f, 1e-5f);
}

TEST(MusicBeatT, PhasesStartAtZeroAndABadSpeedNamesTheParameter) {
    const MusicBeatT beat;
    EXPECT_EQ(beat.GetBeatT(BeatSpeed::Double, false), 0.0f);
    try {
        beat.GetBeatT(static_cast<BeatSpeed>(6), false);
        // Without this, a call that returned normally would let the test pass.
        FAIL() << "no error";
    } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.Parameter(), "beatSpeed");
        EXPECT_EQ(e.Value(), 6);
    }
}
