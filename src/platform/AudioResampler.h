#pragma once
// Sample-rate conversion of a clip at load time (for example 44.1 kHz to the mixer's 48 kHz).
//
// A windowed-sinc filter: each output frame is a weighted sum of 2 x kHalfTaps input frames
// around its position (more when the rate goes down, so that the filter also removes what the
// lower rate cannot hold). The kernel is tabulated at kPhases fractional positions and
// interpolated between them. It runs once per clip on the loader's thread, so it trades speed
// for quality; the mixer's own per-sample interpolation (for pitch) is the cheaper cubic.
//
// Streaming: input arrives in chunks and output comes out as soon as the input around it is
// known. Output frame j lies at input position j x inRate / outRate; the stream yields exactly
// OutputFrames(total input) frames, the input taken as silence beyond its ends.
#include <cstdint>
#include <span>
#include <vector>

namespace Mellop::Platform {

class AudioResampler {
public:
    AudioResampler(int inRate, int outRate, int channels);

    // Feeds interleaved input frames and appends every output frame that can now be computed.
    void Push(std::span<const float> interleaved, std::vector<float>& out);
    // Ends the input and appends the remaining output frames.
    void Finish(std::vector<float>& out);

    // Number of output frames for `inFrames` input frames (rounded up).
    static std::int64_t OutputFrames(std::int64_t inFrames, int inRate, int outRate);

    // Zero crossings of the kernel on each side at full bandwidth.
    static constexpr int kHalfTaps = 16;
    static constexpr int kPhases = 256;

private:
    void Produce(std::vector<float>& out, bool finished);

    int inRate_;
    int outRate_;
    int channels_;
    int halfWidth_;               // input frames on each side of an output position
    int taps_;                    // 2 x halfWidth_
    std::vector<float> kernel_;   // (kPhases + 1) rows of taps_ weights
    std::vector<float> weights_;  // scratch row for one output frame
    std::vector<float> history_;  // input frames from historyStart_, interleaved
    std::int64_t historyStart_ = 0;
    std::int64_t inputFrames_ = 0;
    std::int64_t nextOutput_ = 0;
};

}  // namespace Mellop::Platform
