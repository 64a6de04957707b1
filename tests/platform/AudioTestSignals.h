#pragma once
// Generated signals and a block-wise render loop for the audio tests (no audio files are kept
// in the repository; tests make what they need).
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

namespace Mellop::Platform::Testing {

constexpr int kRate = AudioMixer::kDefaultSampleRate;

// Interleaved frames of `channels` channels, channel c of frame i = f(i, c).
inline std::vector<float> Generate(int frames, int channels, const std::function<float(int, int)>& f) {
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<std::size_t>(i * channels + c)] = f(i, c);
        }
    }
    return samples;
}

inline std::vector<float> Sine(int frames, int channels, double hertz, int rate, float amplitude) {
    return Generate(frames, channels, [=](int i, int) {
        return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / rate));
    });
}

inline std::shared_ptr<AudioClip> ConstantClip(int frames, float value, int rate = kRate) {
    return AudioClip::FromSamples("constant", Generate(frames, 1, [=](int, int) { return value; }), 1, rate,
                                  kRate);
}

// A slow straight rise from -0.9 to 0.9 over the clip: every position has its own value, and
// neighbouring samples differ by almost nothing.
inline std::shared_ptr<AudioClip> RampClip(int frames) {
    return AudioClip::FromSamples(
        "ramp",
        Generate(frames, 1, [=](int i, int) { return -0.9f + 1.8f * static_cast<float>(i) / frames; }), 1,
        kRate, kRate);
}

// Commits and mixes `frames` output frames in blocks of `block`; returns them interleaved.
inline std::vector<float> Render(AudioMixer& mixer, int frames, int block = 256) {
    mixer.Commit();
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    for (int done = 0; done < frames; done += block) {
        mixer.Mix(out.data() + 2 * done, std::min(block, frames - done));
    }
    return out;
}

// Largest difference between neighbouring frames of one channel.
inline float LargestStep(const std::vector<float>& interleaved, int channel) {
    float largest = 0.0f;
    for (std::size_t i = 2 + static_cast<std::size_t>(channel); i < interleaved.size(); i += 2) {
        largest = std::max(largest, std::abs(interleaved[i] - interleaved[i - 2]));
    }
    return largest;
}

}  // namespace Mellop::Platform::Testing
