/*
 * Works out pitch, loop smoothness and silence from the samples of a finished buffer, without
 * changing it. Pitch detection compares a short stretch of sound with itself at growing delays and
 * takes the delay that matches best as the period. The seam and silence measurements look at each
 * channel separately, so sound in only one of them still counts. The functions keep no state and
 * can be called in any order. A result of 0 from the pitch and seam functions also covers audio
 * too short to measure.
 */
#include "AudioAnalysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Mellop::Render {

namespace {

// At 48000 Hz the window is 2400 frames.
constexpr double kWindowSeconds = 0.05;
// Lower values mean a clearer pitch. A dip under this is accepted at once; without one, the
// deepest dip still counts up to kYinFallback.
constexpr double kYinThreshold = 0.15;
constexpr double kYinFallback = 0.4;
constexpr int kSeamNeighbourhood = 256;
// A step below -80 dBFS cannot be heard whatever the music around it does.
constexpr double kInaudibleStep = 1e-4;

// Mixes one frame to mono. The index is not checked, so callers must stay inside the buffer.
float Frame(const AudioBuffer& audio, std::int64_t i) {
    const auto index = static_cast<std::size_t>(i);
    return 0.5f * (audio.left[index] + audio.right[index]);
}

}  // namespace

// The frequency limits become delay limits: at 48000 Hz the defaults of 60 and 2000 Hz give delays
// from 800 down to 24 frames. Both limits must be above 0.
double AudioAnalysis::PitchAt(const AudioBuffer& audio, double seconds, double minHz, double maxHz) {
    const auto window = static_cast<std::int64_t>(kWindowSeconds * audio.sampleRate);
    const auto maxLag = static_cast<std::int64_t>(audio.sampleRate / minHz);
    const auto minLag = static_cast<std::int64_t>(audio.sampleRate / maxHz);
    const auto start = static_cast<std::int64_t>(seconds * audio.sampleRate);
    // The comparison reads up to window + maxLag frames past the start, 3200 with the defaults at
    // 48000 Hz. A moment too near the end therefore gives 0, even if a note sounds there.
    if (start < 0 || start + window + maxLag >= audio.Frames()) {
        return 0;
    }
    // YIN (de Cheveigné and Kawahara, 2002): the cumulative mean normalised difference function;
    // the first lag below the threshold, refined to its local minimum, is the period.
    std::vector<double> difference(static_cast<std::size_t>(maxLag + 1), 0.0);
    for (std::int64_t lag = 1; lag <= maxLag; ++lag) {
        double sum = 0;
        for (std::int64_t i = 0; i < window; ++i) {
            const double d = Frame(audio, start + i) - Frame(audio, start + i + lag);
            sum += d * d;
        }
        difference[static_cast<std::size_t>(lag)] = sum;
    }
    std::vector<double> normalised(difference.size(), 1.0);
    double running = 0;
    for (std::int64_t lag = 1; lag <= maxLag; ++lag) {
        running += difference[static_cast<std::size_t>(lag)];
        // Divides each difference by the mean of all differences up to that lag, so small lags do
        // not win merely because neighbouring samples are alike. In silence the sum is 0 and the
        // value stays 1, which counts as no pitch.
        normalised[static_cast<std::size_t>(lag)] =
            running > 0 ? difference[static_cast<std::size_t>(lag)] * static_cast<double>(lag) / running
                        : 1.0;
    }
    // The first dip below the threshold; without one, the deepest dip when it is still clear.
    std::int64_t best = 0;
    // Starting at 2 or later and stopping before maxLag keeps both neighbours of the chosen lag
    // inside the table for the interpolation below. It also leaves 0 free to mean that nothing was
    // found.
    const std::int64_t firstLag = std::max<std::int64_t>(2, minLag);
    for (std::int64_t lag = firstLag; lag < maxLag; ++lag) {
        if (normalised[static_cast<std::size_t>(lag)] < kYinThreshold) {
            best = lag;
            break;
        }
    }
    if (best == 0) {
        for (std::int64_t lag = firstLag; lag < maxLag; ++lag) {
            if (best == 0 ||
                normalised[static_cast<std::size_t>(lag)] < normalised[static_cast<std::size_t>(best)]) {
                best = lag;
            }
        }
        if (best == 0 || normalised[static_cast<std::size_t>(best)] > kYinFallback) {
            return 0;
        }
    }
    std::int64_t lag = best;
    // The first lag under the threshold is usually on the slope of the dip, so this walks down to
    // its bottom.
    while (lag + 1 < maxLag &&
           normalised[static_cast<std::size_t>(lag + 1)] < normalised[static_cast<std::size_t>(lag)]) {
        ++lag;
    }
    // Parabolic interpolation between the neighbouring lags.
    const double a = normalised[static_cast<std::size_t>(lag - 1)];
    const double b = normalised[static_cast<std::size_t>(lag)];
    const double c = normalised[static_cast<std::size_t>(lag + 1)];
    const double denominator = a - 2 * b + c;
    // With values 0.2, 0.1 and 0.16 around lag 109 the shift is 0.5 * 0.04 / 0.16 = 0.125, so the
    // period is 109.125 frames, about 439.9 Hz at 48000 Hz. Three values in a straight line have
    // no lowest point and give no shift.
    const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0;
    return audio.sampleRate / (static_cast<double>(lag) + shift);
}

double AudioAnalysis::SeamRatio(const AudioBuffer& audio) {
    const std::int64_t frames = audio.Frames();
    // The stretches examined at the start and the end must not overlap, so a clip under 512 frames
    // is not judged.
    if (frames < 2 * kSeamNeighbourhood) {
        return 0;
    }
    double largest = 0;
    auto step = [&](std::int64_t a, std::int64_t b) {
        const auto ia = static_cast<std::size_t>(a);
        const auto ib = static_cast<std::size_t>(b);
        return std::max(std::abs(audio.left[ia] - audio.left[ib]),
                        std::abs(audio.right[ia] - audio.right[ib]));
    };
    // Takes 255 steps from each end; the wrap itself is left out, as it is what gets compared with
    // them.
    for (std::int64_t i = 1; i < kSeamNeighbourhood; ++i) {
        largest = std::max<double>(largest, step(i - 1, i));
        largest = std::max<double>(largest, step(frames - i - 1, frames - i));
    }
    const double seam = step(frames - 1, 0);
    // This also keeps a silent clip, where both steps are 0, from dividing 0 by 0.
    if (seam < kInaudibleStep) {
        return 0;
    }
    return seam / largest;
}

double AudioAnalysis::LeadingSilence(const AudioBuffer& audio, float threshold) {
    // The level must be above the threshold, not equal to it. A clip that never gets there counts
    // as silent for its whole length, in both directions.
    for (std::int64_t i = 0; i < audio.Frames(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (std::abs(audio.left[index]) > threshold || std::abs(audio.right[index]) > threshold) {
            return static_cast<double>(i) / audio.sampleRate;
        }
    }
    return audio.Seconds();
}

double AudioAnalysis::TrailingSilence(const AudioBuffer& audio, float threshold) {
    for (std::int64_t i = audio.Frames() - 1; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        if (std::abs(audio.left[index]) > threshold || std::abs(audio.right[index]) > threshold) {
            // Counts the frames after the last loud one: if that is frame 23999 of 48000, the
            // result is 24000 / 48000 = 0.5 s.
            return static_cast<double>(audio.Frames() - 1 - i) / audio.sampleRate;
        }
    }
    return audio.Seconds();
}

// Twelve keys double the frequency, so 261.63 Hz is 9 keys below 69, which is 60. The frequency
// must be above 0, so a PitchAt result of 0 has to be sorted out first.
int AudioAnalysis::KeyOf(double hz) {
    return static_cast<int>(std::lround(69 + 12 * std::log2(hz / 440.0)));
}

double AudioAnalysis::Frequency(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

}  // namespace Mellop::Render
