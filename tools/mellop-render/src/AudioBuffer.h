#pragma once
// Stereo audio as two float channels at one sample rate; full scale is 1.
#include <cstdint>
#include <vector>

namespace Mellop::Render {

struct AudioBuffer {
    int sampleRate = 48000;
    std::vector<float> left;
    std::vector<float> right;

    std::int64_t Frames() const { return static_cast<std::int64_t>(left.size()); }
    double Seconds() const { return static_cast<double>(left.size()) / sampleRate; }
    void Resize(std::int64_t frames);
    // The largest absolute sample of either channel.
    float Peak() const;
    // The root mean square level of both channels together.
    double Rms() const;
    void Scale(float gain);
    // Adds other sample by sample (other may be shorter).
    void Mix(const AudioBuffer& other);
    // Drops the quiet end (below `threshold`) and fades the last `fadeFrames` out.
    void TrimTail(float threshold, std::int64_t fadeFrames);
};

}  // namespace Mellop::Render
