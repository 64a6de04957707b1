#pragma once
// A pitch shift that keeps the length of what goes through it: the mixer's stretch stage. Voices
// that play their clips slower (rate r < 1) sound lower by r; this stage raises what they deliver
// by 1 / r again, so the music is slower with its pitch kept (SoundTouch's overlap-add stretch
// and its rate transposer). It takes any stereo stream, one block at a time, however the voices
// got their samples.
//
// Every frame put in comes out, later by the stage's latency (latencyFrames()): until the stage
// has filled, what comes out is silence. Audio thread only, except where said; the first blocks
// after a change of pitch grow its buffers once, after that it allocates nothing.
#include <memory>

namespace soundtouch {
class SoundTouch;
}

namespace Mellop::Platform {

class TimeStretch {
public:
    // Stereo, `sampleRate` frames per second.
    explicit TimeStretch(int sampleRate);
    ~TimeStretch();
    TimeStretch(const TimeStretch&) = delete;
    TimeStretch& operator=(const TimeStretch&) = delete;

    // The factor the pitch is raised by (1 / the voices' rate); 1 switches the stage off and
    // empties it, so that it starts from silence when it is next switched on.
    void SetPitch(double factor);
    double pitch() const { return pitch_; }
    bool active() const { return pitch_ != 1.0; }

    // Takes `frames` stereo frames from `in` (interleaved) and adds as many processed frames to
    // `out`; nothing while the stage is off.
    void Process(const float* in, float* out, int frames);

    // Frames from a frame put in to the same frame coming out, at the pitch set, about: SoundTouch's
    // own latency and the reserve of one sequence.
    int latencyFrames() const;
    // Seconds from a sound going into a stage at `sampleRate` and pitch `factor` to its coming
    // out (0 for 1), measured on a stage of its own (a fraction of a millisecond's work): any
    // thread.
    static double LatencySeconds(int sampleRate, double factor);

private:
    std::unique_ptr<soundtouch::SoundTouch> touch_;
    std::unique_ptr<float[]> scratch_;
    int scratchFrames_ = 0;
    bool flowing_ = false;  // the reserve was reached: every block takes its frames out
    double pitch_ = 1.0;
};

}  // namespace Mellop::Platform
