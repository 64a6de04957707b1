/*
 * Measures and edits stereo audio in place. The frame count comes from the left channel alone and
 * the loops index both channels with it, so the two must stay equally long; Resize is what keeps
 * them so. Samples are not clamped, so mixing or scaling can go past full scale.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace Mellop::Render {

// Frames already there keep their values and new ones are silent, which lets Mix grow a buffer
// without losing sound.
void AudioBuffer::Resize(std::int64_t frames) {
    left.resize(static_cast<std::size_t>(frames), 0.0f);
    right.resize(static_cast<std::size_t>(frames), 0.0f);
}

float AudioBuffer::Peak() const {
    float peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    return peak;
}

double AudioBuffer::Rms() const {
    double sum = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    }
    // Each frame holds two samples, hence the 2. An empty buffer gives 0 instead of dividing by 0.
    return left.empty() ? 0 : std::sqrt(sum / (2.0 * static_cast<double>(left.size())));
}

void AudioBuffer::Scale(float gain) {
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

// Both buffers are lined up at their first frame, and their sample rates are not compared.
void AudioBuffer::Mix(const AudioBuffer& other) {
    if (other.Frames() > Frames()) {
        Resize(other.Frames());
    }
    for (std::size_t i = 0; i < other.left.size(); ++i) {
        left[i] += other.left[i];
        right[i] += other.right[i];
    }
}

void AudioBuffer::TrimTail(float threshold, std::int64_t fadeFrames) {
    std::int64_t end = Frames();
    // A frame is dropped only when both channels are below the threshold.
    while (end > 0 && std::abs(left[static_cast<std::size_t>(end - 1)]) < threshold &&
           std::abs(right[static_cast<std::size_t>(end - 1)]) < threshold) {
        --end;
    }
    Resize(end);
    const std::int64_t fade = std::min(fadeFrames, end);
    for (std::int64_t i = 0; i < fade; ++i) {
        const auto index = static_cast<std::size_t>(end - fade + i);
        // A fade of 4 frames has gains 1, 0.75, 0.5 and 0.25. It falls on the frames that were
        // kept, so it softens sound and not just the quiet tail.
        const float gain = static_cast<float>(fade - i) / static_cast<float>(fade);
        left[index] *= gain;
        right[index] *= gain;
    }
}

}  // namespace Mellop::Render
