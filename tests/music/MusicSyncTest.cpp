// Audio-visual sync: a catchable scheduled for a note lands, on the base voice's play position,
// within one frame of the note's time less the latency compensation, in every round, at raised
// pitch, at frame rates from 20 to 144 fps, with latency settings either way, across a pause in
// the middle of flights, and after single long frames (longer than the engine's clamp too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MusicScene.h"
#include "core/AudioOutput.h"
#include "core/LatencyBound.h"

namespace Mellop::Core {
namespace {

using Testing::Flight;
using Testing::MusicScene;

// Main notes and coin notes of a two-round song; six seconds of base track leave room for the
// longest look-ahead and the latency setting before the first note and land the last one before
// the loop. Some notes lie closer together than one frame (2.3 and 2.32, 3.4 and 3.41, 4.6 and
// 4.63, and the coin at 2.31 between the first two): every one of them drops and lands on its time.
const std::vector<float> kMain{1.8f, 2.3f, 2.32f, 2.9f, 3.4f, 3.41f, 3.75f, 4.1f, 4.6f, 4.63f, 5.2f, 5.5f};
const std::vector<float> kCoins{2.05f, 2.31f, 3.15f, 4.35f, 4.9f};
const std::vector<float> kPitches{1.0f, 1.25f};
constexpr double kSongSeconds = 6.0;
// The base clip at a CD rate: play positions are in its own samples, not the mixer's.
constexpr int kClipRate = 44100;
// Beyond one frame, allowed: after a pitch change the mixer ramps the playback rate over 5 ms, so
// the play position falls behind frame time x pitch by (change / 2) x 5 ms, 0.6 ms for 1.0 -> 1.25;
// and a note on a frame boundary (3.4 s is frame 204) lands a float rounding either side of it.
constexpr double kSlack = 0.0007;
// Song seconds into each round at which a case pauses (with flights in the air) or has one long
// frame (with flights in the air and a landing inside it; the later one carries the music across
// the loop before the round's last catchable has landed).
constexpr double kPauseAt = 3.0;
constexpr int kPauseFrames = 45;
constexpr double kHitchAt = 2.6;
constexpr double kHitchAcrossTheLoopAt = 5.3;  // a second's frame: the last note lands in it

struct SyncCase {
    const char* name;
    float framesPerSecond;
    float latency;
    bool pause;
    float hitch;  // seconds of one long frame per round; 0: none
    double hitchAt = kHitchAt;
    double outputLatency = 0.0;  // seconds the sound output reports from mixing to hearing
};

// A sound output that reports a latency of its own.
struct ReportedOutput : AudioOutput {
    double latency = 0.0;
    double OutputLatency() const override { return latency; }
    std::string_view DeviceName() const override { return "Reporting"; }
};

class MusicSync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(MusicSync, EveryCatchableLandsOnItsNote) {
    const SyncCase c = GetParam();
    MusicScene s({Testing::MakeSong("sync", {kMain, kCoins}, kPitches)}, kSongSeconds, kClipRate);
    s.driver.SetFrameTime(1.0f / c.framesPerSecond);
    s.store.latency = c.latency;
    ReportedOutput output;
    output.latency = c.outputLatency;
    s.music->output = &output;
    s.StartUp();
    // A saved setting beyond the room the songs leave plays at the bound; the output's latency is
    // taken off, so that with a setting of 0 a catchable lands when its note is heard.
    const float latency = static_cast<float>(LatencyInForceMs(c.latency, c.outputLatency)) / 1000.0f;
    ASSERT_EQ(s.music->latencyCompensation, latency);
    s.StartRound();

    int pausedInRound = -1;
    int hitchedInRound = -1;
    const bool ended = s.RunUntil([&] {
        const bool flying = std::any_of(s.pool.flights.begin(), s.pool.flights.end(),
                                        [](const auto& f) { return !f->landedAt && f->Progress() > 0.0f; });
        if (c.pause && s.music->loop > pausedInRound && s.music->audioTime() >= kPauseAt) {
            pausedInRound = s.music->loop;
            const double song = s.SongTime();
            const double audio = s.music->audioTime();
            const float animation = s.music->animationTime();
            EXPECT_TRUE(flying) << "round " << pausedInRound;
            s.manager->Pause();
            s.Run(kPauseFrames);
            EXPECT_EQ(s.SongTime(), song);
            EXPECT_EQ(s.music->audioTime(), audio);
            EXPECT_EQ(s.music->animationTime(), animation);
            s.manager->Resume();
        }
        if (c.hitch > 0.0f && s.music->loop > hitchedInRound && s.music->audioTime() >= c.hitchAt) {
            hitchedInRound = s.music->loop;
            EXPECT_TRUE(flying) << "round " << hitchedInRound;
            s.driver.Hitch(c.hitch);
        }
        return s.music->loop >= static_cast<int>(kPitches.size());
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(pausedInRound, c.pause ? 1 : -1);
    EXPECT_EQ(hitchedInRound, c.hitch > 0.0f ? 1 : -1);

    // Each lands within one frame of its time, the note's less the latency compensation: within the
    // song time of the frame it landed in (a long one after a hitch, counted on across a loop).
    for (int round = 0; round < static_cast<int>(kPitches.size()); ++round) {
        const auto check = [&](const std::vector<const Flight*>& flights, const std::vector<float>& notes) {
            ASSERT_EQ(flights.size(), notes.size()) << "round " << round;
            for (std::size_t k = 0; k < notes.size(); ++k) {
                const double due = static_cast<double>(notes[k]) - latency;
                ASSERT_TRUE(flights[k]->landedAt) << "round " << round << ", note " << notes[k];
                const double from = *flights[k]->landedFrom;
                const double at = *flights[k]->landedAt + (*flights[k]->landedAt < from ? kSongSeconds : 0.0);
                EXPECT_LE(std::abs(at - due), at - from + kSlack)
                    << "round " << round << ", note " << notes[k] << " landed at " << at;
            }
        };
        check(s.pool.Of(round, false), kMain);
        // The coin track joins in the second round and is timed the same way.
        check(s.pool.Of(round, true), round == 0 ? std::vector<float>{} : kCoins);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , MusicSync,
    ::testing::Values(
        SyncCase{"At20fps", 20.0f, 0.0f, false, 0.0f}, SyncCase{"At24fps", 24.0f, 0.0f, false, 0.0f},
        SyncCase{"At30fps", 30.0f, 0.0f, false, 0.0f}, SyncCase{"At60fps", 60.0f, 0.0f, false, 0.0f},
        SyncCase{"At144fps", 144.0f, 0.0f, false, 0.0f}, SyncCase{"Latency50ms", 60.0f, 0.05f, false, 0.0f},
        SyncCase{"Latency100msAt24fps", 24.0f, 0.1f, false, 0.0f},
        SyncCase{"LatencyMinus100msAt30fps", 30.0f, -0.1f, false, 0.0f},
        SyncCase{"SavedLatency1sPlaysAtTheBound", 60.0f, 1.0f, false, 0.0f},
        SyncCase{"SavedLatencyMinus500msPlaysAtTheBound", 24.0f, -0.5f, false, 0.0f},
        SyncCase{"PausedMidFlight", 60.0f, 0.0f, true, 0.0f},
        SyncCase{"Latency50msPausedMidFlightAt20fps", 20.0f, 0.05f, true, 0.0f},
        SyncCase{"OneFrameOf200ms", 60.0f, 0.0f, false, 0.2f},
        SyncCase{"OneFrameOf500ms", 60.0f, 0.0f, false, 0.5f},
        SyncCase{"OneFrameOf1sAt30fpsLatency100ms", 30.0f, 0.1f, false, 1.0f},
        SyncCase{"OneFrameOf500msAt144fpsLatencyMinus100ms", 144.0f, -0.1f, false, 0.5f},
        SyncCase{"OneFrameOf1sAcrossTheLoop", 60.0f, 0.0f, false, 1.0f, kHitchAcrossTheLoopAt},
        SyncCase{"OneFrameOf500msAcrossTheLoopAt24fpsLatencyMinus100ms", 24.0f, -0.1f, false, 0.5f, 5.55},
        SyncCase{"OutputLatency40msLandsWhenHeard", 60.0f, 0.0f, false, 0.0f, kHitchAt, 0.04},
        SyncCase{"Setting100msLessOutputLatency23msAt30fps", 30.0f, 0.1f, false, 0.0f, kHitchAt, 0.0234},
        SyncCase{"OutputLatencyBeyondTheBoundAt144fps", 144.0f, -0.25f, false, 0.0f, kHitchAt, 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Mellop::Core
