#include "platform/FramePacer.h"

namespace Mellop::Platform {

double FramePacer::WaitAfter(double now, int fps) {
    if (fps <= 0) {
        started_ = false;
        return 0.0;
    }
    const double period = 1.0 / fps;
    if (!started_ || fps != fps_) {
        started_ = true;
        fps_ = fps;
        deadline_ = now;
    }
    deadline_ += period;
    if (deadline_ < now - period) {
        // More than a frame behind: start again from here rather than run frames back to back.
        deadline_ = now;
        return 0.0;
    }
    return deadline_ > now ? deadline_ - now : 0.0;
}

}  // namespace Mellop::Platform
