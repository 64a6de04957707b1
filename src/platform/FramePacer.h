#pragma once
// Paces a frame loop that vsync does not pace (some virtual displays) to a target frame rate.
//
// Each frame's deadline follows the last one by exactly 1/fps, so a sleep that can only wait whole
// milliseconds (and so wakes up to a millisecond early) does not make the loop run fast: the early
// part comes back as a longer wait before the next deadline, and the rate averages the target. A
// loop that falls more than a frame behind (a stall, a slow frame) starts its deadlines again from
// where it is, so it never races to catch up. Times are seconds on one steady clock.
namespace Mellop::Platform {

class FramePacer {
public:
    // How long to wait after a frame whose work ended at `now` before the next frame starts, for
    // `fps` frames a second; 0 when the next frame is already due, and always 0 without a target
    // (fps <= 0).
    double WaitAfter(double now, int fps);

private:
    double deadline_ = 0.0;
    bool started_ = false;
    int fps_ = 0;
};

}  // namespace Mellop::Platform
