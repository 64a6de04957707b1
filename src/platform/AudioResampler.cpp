#include "platform/AudioResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Errors.h"

namespace Mellop::Platform {

namespace {

// Pass band as a fraction of the lower of the two Nyquist frequencies: what lies above it is
// the transition band the finite kernel needs.
constexpr double kPassBand = 0.95;

double Sinc(double x) {
    if (std::abs(x) < 1e-12) {
        return 1.0;
    }
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// Blackman window over u in [-1, 1].
double Window(double u) {
    if (std::abs(u) >= 1.0) {
        return 0.0;
    }
    return 0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2.0 * std::numbers::pi * u);
}

}  // namespace

AudioResampler::AudioResampler(int inRate, int outRate, int channels)
    : inRate_(inRate), outRate_(outRate), channels_(channels) {
    if (inRate <= 0) {
        throw ArgumentOutOfRangeError("inRate", inRate);
    }
    if (outRate <= 0) {
        throw ArgumentOutOfRangeError("outRate", outRate);
    }
    if (channels < 1) {
        throw ArgumentOutOfRangeError("channels", channels);
    }
    // Going down in rate, the cut-off moves down with the output's Nyquist frequency and the
    // kernel widens in input frames by the same factor.
    const double scale = std::min(1.0, static_cast<double>(outRate) / inRate);
    const double cutoff = kPassBand * scale;  // in cycles per half input sample
    halfWidth_ = static_cast<int>(std::ceil(kHalfTaps / scale));
    taps_ = 2 * halfWidth_;
    kernel_.assign(static_cast<std::size_t>((kPhases + 1) * taps_), 0.0f);
    for (int p = 0; p <= kPhases; ++p) {
        const double frac = static_cast<double>(p) / kPhases;
        double sum = 0.0;
        std::vector<double> row(static_cast<std::size_t>(taps_));
        for (int k = 0; k < taps_; ++k) {
            // Tap k reads input frame floor(position) - halfWidth_ + 1 + k.
            const double distance = (k - halfWidth_ + 1) - frac;
            const double w = cutoff * Sinc(cutoff * distance) * Window(distance / halfWidth_);
            row[static_cast<std::size_t>(k)] = w;
            sum += w;
        }
        // Each row sums to exactly 1, so a constant signal passes unchanged.
        for (int k = 0; k < taps_; ++k) {
            kernel_[static_cast<std::size_t>(p * taps_ + k)] =
                static_cast<float>(row[static_cast<std::size_t>(k)] / sum);
        }
    }
    weights_.resize(static_cast<std::size_t>(taps_));
}

std::int64_t AudioResampler::OutputFrames(std::int64_t inFrames, int inRate, int outRate) {
    return (inFrames * outRate + inRate - 1) / inRate;
}

void AudioResampler::Push(std::span<const float> interleaved, std::vector<float>& out) {
    history_.insert(history_.end(), interleaved.begin(), interleaved.end());
    inputFrames_ += static_cast<std::int64_t>(interleaved.size()) / channels_;
    Produce(out, false);
}

void AudioResampler::Finish(std::vector<float>& out) {
    Produce(out, true);
}

void AudioResampler::Produce(std::vector<float>& out, bool finished) {
    const std::int64_t total = finished ? OutputFrames(inputFrames_, inRate_, outRate_) : INT64_MAX;
    const auto channels = static_cast<std::size_t>(channels_);
    while (nextOutput_ < total) {
        const std::int64_t scaled = nextOutput_ * inRate_;
        const std::int64_t base = scaled / outRate_;
        const double frac = static_cast<double>(scaled % outRate_) / outRate_;
        const std::int64_t first = base - halfWidth_ + 1;
        const std::int64_t last = base + halfWidth_;  // last input frame the kernel reads
        if (!finished && last >= inputFrames_) {
            break;
        }
        // Kernel row for this fractional position, between two tabulated phases.
        const double phase = frac * kPhases;
        const int p = std::min(static_cast<int>(phase), kPhases - 1);
        const float t = static_cast<float>(phase - p);
        const float* row0 = &kernel_[static_cast<std::size_t>(p * taps_)];
        const float* row1 = row0 + taps_;
        for (int k = 0; k < taps_; ++k) {
            weights_[static_cast<std::size_t>(k)] = row0[k] + (row1[k] - row0[k]) * t;
        }
        // Taps outside the input read silence.
        const int kBegin = static_cast<int>(std::max<std::int64_t>(0, -first));
        const int kEnd = static_cast<int>(std::min<std::int64_t>(taps_, inputFrames_ - first));
        for (std::size_t c = 0; c < channels; ++c) {
            float acc = 0.0f;
            std::size_t index = static_cast<std::size_t>(first + kBegin - historyStart_) * channels + c;
            for (int k = kBegin; k < kEnd; ++k, index += channels) {
                acc += weights_[static_cast<std::size_t>(k)] * history_[index];
            }
            out.push_back(acc);
        }
        ++nextOutput_;
    }
    // Drop input that no later output frame reads.
    const std::int64_t keepFrom =
        std::max<std::int64_t>(0, nextOutput_ * inRate_ / outRate_ - halfWidth_ + 1);
    if (keepFrom > historyStart_) {
        const auto drop =
            static_cast<std::size_t>(std::min(keepFrom, inputFrames_) - historyStart_) * channels;
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
        historyStart_ += static_cast<std::int64_t>(drop / channels);
    }
}

}  // namespace Mellop::Platform
