#include <gtest/gtest.h>

#include "persistence/GhostTrace.h"

namespace Mellop::Core {
namespace {

// A run recorded at `fps` whose catcher moves at one world unit per game second and whose score
// goes up by one every whole second.
Replay RunAt(double fps, double seconds) {
    Replay replay;
    const auto frames = static_cast<int>(seconds * fps);
    for (int i = 1; i <= frames; ++i) {
        ReplayFrame frame;
        frame.gameSeconds = static_cast<float>(1.0 / fps);
        const double t = i / fps;
        frame.catcherMilli = static_cast<std::int32_t>(t * 1000.0);
        frame.score = static_cast<int>(t + 1e-9);
        replay.frames.push_back(frame);
    }
    return replay;
}

TEST(GhostTrace, FindsTheSameMomentWhateverTheFrameRates) {
    for (const double fps : {20.0, 30.0, 60.0, 144.0}) {
        const GhostTrace trace(RunAt(fps, 4.0));
        for (const double at : {0.5, 1.25, 2.0 + 1.0 / 7.0, 3.9}) {
            const GhostTrace::Moment m = trace.At(at);
            EXPECT_NEAR(m.catcherX, at, 0.002) << fps << " fps at " << at;
            // The last frame at or before the moment: off by at most one frame near a whole second.
            EXPECT_GE(m.score, static_cast<int>(at - 1.0 / fps)) << fps << " fps at " << at;
            EXPECT_LE(m.score, static_cast<int>(at)) << fps << " fps at " << at;
        }
    }
}

TEST(GhostTrace, HoldsTheEndsAndSkipsPausedFrames) {
    Replay replay = RunAt(60.0, 2.0);
    // A paused stretch: frames of no game time change nothing of the moments after it.
    ReplayFrame paused = replay.frames[59];
    paused.gameSeconds = 0.0f;
    replay.frames.insert(replay.frames.begin() + 60, 30, paused);
    const GhostTrace trace(replay);
    EXPECT_NEAR(trace.length(), 2.0, 1e-4);
    EXPECT_NEAR(trace.At(1.5).catcherX, 1.5f, 0.002);
    EXPECT_NEAR(trace.At(-1.0).catcherX, replay.frames.front().catcherMilli / 1000.0f, 1e-6);
    EXPECT_EQ(trace.At(60.0).score, replay.frames.back().score);
    EXPECT_NEAR(trace.At(60.0).catcherX, 2.0f, 0.002);
}

TEST(GhostTrace, AnEmptyOrDamagedRunGivesTheStart) {
    EXPECT_EQ(GhostTrace().At(1.0).score, 0);
    Replay damaged = RunAt(60.0, 1.0);
    damaged.frames[10].gameSeconds = -5.0f;  // time never runs back
    const GhostTrace trace(damaged);
    EXPECT_GT(trace.length(), 0.8);
    EXPECT_NEAR(trace.At(0.5).catcherX, 0.5f, 0.02);
}

}  // namespace
}  // namespace Mellop::Core
