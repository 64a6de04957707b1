// The window's frame pacing where vsync does not pace it: the rate averages the target though the
// sleep can only wait whole milliseconds, and a stall does not make it race.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Mellop::Platform {
namespace {

// A loop of `frames` frames, each taking `work` seconds, that sleeps as SDL_Delay does (whole
// milliseconds, cut down); the frames a second from the first frame's start to the last one's.
double RunLoop(FramePacer& pacer, int fps, int frames, double work) {
    double now = 0.0;
    double firstStart = 0.0;
    for (int i = 0; i < frames; ++i) {
        if (i == 1) {
            firstStart = now;
        }
        now += work;
        const double wait = pacer.WaitAfter(now, fps);
        now += std::floor(wait * 1000.0) / 1000.0;
    }
    return (frames - 1) / (now - firstStart);
}

TEST(FramePacer, WholeMillisecondSleepsStillAverageTheTargetRate) {
    // 60 frames a second is 16.67 ms a frame: sleeping 16 ms or 15 ms alone would run at 60.6 or
    // faster.
    for (const int fps : {30, 60, 144}) {
        for (const double share : {0.0, 0.3, 0.9}) {
            // The frame's own work takes that share of its period.
            const double work = share / fps;
            FramePacer pacer;
            // Ten seconds of frames: today's 60.66 for 60 is far outside two hundredths of a frame.
            EXPECT_NEAR(RunLoop(pacer, fps, fps * 10, work), fps, 0.02) << fps << " fps, work " << work;
        }
    }
}

TEST(FramePacer, AStallStartsTheDeadlinesAgainInsteadOfRacing) {
    FramePacer pacer;
    RunLoop(pacer, 60, 60, 0.002);
    const double stalledAt = 1.0 + 0.5;  // a frame that took half a second
    EXPECT_EQ(pacer.WaitAfter(stalledAt, 60), 0.0);
    // The next frame waits its whole period again: no frames back to back to catch up.
    EXPECT_NEAR(pacer.WaitAfter(stalledAt + 0.002, 60), 1.0 / 60.0 - 0.002, 1e-9);
}

TEST(FramePacer, NoTargetMeansNoWait) {
    FramePacer pacer;
    EXPECT_EQ(pacer.WaitAfter(1.0, 0), 0.0);
    EXPECT_EQ(pacer.WaitAfter(1.0, -1), 0.0);
}

}  // namespace
}  // namespace Mellop::Platform
