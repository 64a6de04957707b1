#include "platform/TimeStretch.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Mellop::Platform {

namespace {

#if defined(__SSE__)
// Debian builds SoundTouch with -ffast-math, whose start-up code sets the processor to flush
// denormal floats to zero (MXCSR's FTZ and DAZ bits) for the whole process as the library loads,
// before main. The game's arithmetic is written for IEEE floats (its seeded games replay on them,
// its tests hold the smallest floats to them), so the mode goes back as this program starts: the
// library's constructors run before ours, and every thread started later inherits the mode.
constexpr unsigned FlushToZero = 0x8000;
constexpr unsigned DenormalsAreZero = 0x0040;
[[maybe_unused]] const bool ieeeFloatsRestored = [] {
    _mm_setcsr(_mm_getcsr() & ~(FlushToZero | DenormalsAreZero));
    return true;
}();
#endif

constexpr int Channels = 2;
// Shorter sequences than SoundTouch's default (40 ms of music per overlap piece) keep the stage's
// latency near 60 ms at the practice speeds; quick seek costs a tenth of the full search and is
// not heard on the songs' steady beats.
constexpr int SequenceMs = 30;
constexpr int SeekWindowMs = 15;
constexpr int OverlapMs = 8;

void Configure(soundtouch::SoundTouch& touch, int sampleRate) {
    touch.setSampleRate(static_cast<unsigned>(sampleRate));
    touch.setChannels(Channels);
    touch.setSetting(SETTING_USE_QUICKSEEK, 1);
    touch.setSetting(SETTING_SEQUENCE_MS, SequenceMs);
    touch.setSetting(SETTING_SEEKWINDOW_MS, SeekWindowMs);
    touch.setSetting(SETTING_OVERLAP_MS, OverlapMs);
}

}  // namespace

TimeStretch::TimeStretch(int sampleRate) : touch_(std::make_unique<soundtouch::SoundTouch>()) {
    Configure(*touch_, sampleRate);
}

double TimeStretch::LatencySeconds(int sampleRate, double factor) {
    if (factor == 1.0) {
        return 0.0;
    }
    // Measured, as SoundTouch's own figure (its input buffering) is not what the overlaps let
    // through: a tone after silence goes through a stage of its own in the mixer's blocks, and the
    // delay is from the tone going in to its first sample a tenth of its level coming out.
    constexpr int Block = 256;
    constexpr double ProbeHertz = 1000.0;
    constexpr float Level = 0.5f;
    constexpr float Heard = 0.1f * Level;
    const int silence = sampleRate / 10;
    const int limit = sampleRate;  // a second: far beyond any latency the settings give
    TimeStretch stage(sampleRate);
    stage.SetPitch(factor);
    std::vector<float> in(2 * Block);
    std::vector<float> out(2 * Block);
    for (int done = 0; done < limit; done += Block) {
        for (int i = 0; i < Block; ++i) {
            const int n = done + i;
            const double t = static_cast<double>(n - silence) / sampleRate;
            const float v =
                n < silence ? 0.0f
                            : Level * static_cast<float>(std::sin(2.0 * std::numbers::pi * ProbeHertz * t));
            in[static_cast<std::size_t>(2 * i)] = v;
            in[static_cast<std::size_t>(2 * i + 1)] = v;
        }
        std::fill(out.begin(), out.end(), 0.0f);
        stage.Process(in.data(), out.data(), Block);
        for (int i = 0; i < Block; ++i) {
            if (std::abs(out[static_cast<std::size_t>(2 * i)]) >= Heard) {
                return static_cast<double>(done + i - silence) / sampleRate;
            }
        }
    }
    return static_cast<double>(stage.latencyFrames()) / sampleRate;
}

TimeStretch::~TimeStretch() = default;

void TimeStretch::SetPitch(double factor) {
    if (factor == pitch_) {
        return;
    }
    pitch_ = factor;
    if (!active()) {
        touch_->clear();
        flowing_ = false;
        return;
    }
    touch_->setPitch(factor);
}

void TimeStretch::Process(const float* in, float* out, int frames) {
    if (!active() || frames <= 0) {
        return;
    }
    if (scratchFrames_ < frames) {
        scratch_ = std::make_unique<float[]>(static_cast<std::size_t>(frames) * Channels);
        scratchFrames_ = frames;
    }
    touch_->putSamples(in, static_cast<unsigned>(frames));
    // SoundTouch finishes its output a sequence at a time: the stage holds one sequence in
    // reserve before it lets anything out, so that a block never finds less than it needs.
    // Until then (and after running dry, which a steady stream never does) it gives silence.
    const auto reserve = static_cast<unsigned>(touch_->getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE) + frames);
    if (!flowing_ && touch_->numSamples() < reserve) {
        return;
    }
    flowing_ = true;
    const unsigned got = touch_->receiveSamples(scratch_.get(), static_cast<unsigned>(frames));
    flowing_ = got == static_cast<unsigned>(frames);
    for (int i = 0; i < static_cast<int>(got) * Channels; ++i) {
        out[i] += scratch_[static_cast<std::size_t>(i)];
    }
}

int TimeStretch::latencyFrames() const {
    return active() ? touch_->getSetting(SETTING_INITIAL_LATENCY) +
                          touch_->getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE)
                    : 0;
}

}  // namespace Mellop::Platform
