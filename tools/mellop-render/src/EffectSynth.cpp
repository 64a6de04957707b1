/*
 * Builds sound effects by adding layers of tones, filtered noise or droplets into a buffer that
 * may already hold sound. Add works out the start of each repetition and hands it to the function
 * for the layer's kind, which shapes every sample with the envelope and passes it to Put for
 * panning and mixing. EndFrame gives the length a buffer needs to hold a layer in full; past the
 * end, Put either drops samples or wraps them round to the start. Random values come from the
 * layer's seed, so the same layer gives the same sound each time.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Mellop::Render {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLn1000 = 6.907755278982137;  // an envelope falls by 60 dB over its decay
constexpr int kFilterUpdate = 16;              // frames between filter coefficient updates

// A small linear congruential generator: the same seed always gives the same noise.
class Noise {
public:
    // Unsigned arithmetic wraps around without error. The multiplication spreads neighbouring
    // seeds far apart, so seeds 1 and 2 do not start from almost equal states.
    explicit Noise(int seed) : state_(static_cast<std::uint32_t>(seed) * 2654435761u + 1u) {}
    double Next() {  // uniform in [-1, 1)
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat after short periods.
        // Dividing by 2^23 gives 0 up to just under 2, and the subtraction centres that on 0.
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }
    double Unit() { return (Next() + 1) / 2; }

private:
    std::uint32_t state_;
};

// The level at t seconds into the layer: a straight rise, a hold at 1, then an exponential fall.
// Each stage takes its length off t, and a stage of length 0 is skipped before anything is divided
// by it. With a decay of 0.2 s, the level 0.1 s into the fall is about 0.032, or -30 dB.
double Envelope(const EffectLayer& layer, double t) {
    if (t < 0) {
        return 0;
    }
    if (t < layer.attack) {
        return t / layer.attack;
    }
    t -= layer.attack;
    if (t < layer.hold) {
        return 1;
    }
    t -= layer.hold;
    return t < layer.decay ? std::exp(-kLn1000 * t / layer.decay) : 0;
}

double Length(const EffectLayer& layer) {
    return layer.attack + layer.hold + layer.decay;
}

// The frequency at time t of a sweep from `from` to `to` over the envelope, exponential in pitch.
double Sweep(double from, double to, double t, double length) {
    // From 200 to 800 Hz the middle of the sweep is 400 Hz, one octave from each end. The start
    // must not be 0, and the length must be above 0.
    const double x = std::clamp(t / length, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

// One sample of a band-limited wave at phase (radians), summing harmonics below the limit.
double Wave(EffectLayer::Wave wave, double phase, double frequency, int sampleRate) {
    if (wave == EffectLayer::Wave::Sine) {
        return std::sin(phase);
    }
    // Harmonics above half the sample rate would fold back as false tones. At 48000 Hz a 440 Hz
    // wave gets 21600 / 440 = 49 of them; a very high one keeps at least its fundamental.
    const int harmonics = std::max(1, static_cast<int>(0.45 * sampleRate / frequency));
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
        switch (wave) {
            case EffectLayer::Wave::Square:
                if (k % 2 == 1) {
                    sum += std::sin(k * phase) / k;
                }
                break;
            case EffectLayer::Wave::Saw:
                sum += std::sin(k * phase) / k;
                break;
            case EffectLayer::Wave::Triangle:
                if (k % 2 == 1) {
                    // The sign alternates over the odd harmonics: plus for 1, minus for 3, plus
                    // for 5. Without it the sum would not have a triangle's shape.
                    sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(k * phase) / (k * k);
                }
                break;
            case EffectLayer::Wave::Sine:
                break;
        }
    }
    // These factors bring the summed series to a height of about 1, so a layer's gain means much
    // the same for each wave.
    switch (wave) {
        case EffectLayer::Wave::Square:
            return sum * 4 / std::numbers::pi;
        case EffectLayer::Wave::Saw:
            return sum * 2 / std::numbers::pi;
        case EffectLayer::Wave::Triangle:
            return sum * 8 / (std::numbers::pi * std::numbers::pi);
        case EffectLayer::Wave::Sine:
            break;
    }
    return sum;
}

// The biquad filters of the audio EQ cookbook (R. Bristow-Johnson).
class Biquad {
public:
    // Sets only the coefficients and leaves the stored samples alone, so the filter can be retuned
    // while it runs without restarting. q must be above 0.
    void Set(EffectLayer::Filter filter, double frequency, double q, int sampleRate) {
        // The limit keeps the frequency under half the sample rate, beyond which the formulas no
        // longer describe the wanted filter.
        const double w = kTwoPi * std::min(frequency, 0.45 * sampleRate) / sampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (filter) {
            case EffectLayer::Filter::Band:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
            case EffectLayer::Filter::Low:
                b0 = (1 - c) / 2;
                b1 = 1 - c;
                b2 = (1 - c) / 2;
                break;
            case EffectLayer::Filter::High:
                b0 = (1 + c) / 2;
                b1 = -(1 + c);
                b2 = (1 + c) / 2;
                break;
        }
        const double a0 = 1 + alpha;
        // Dividing everything by a0 here spares Process that division on every sample.
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value must be moved first, or both stored samples would become the newest one.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds one sample to whatever the buffer holds at that frame. The frame must not be negative.
void Put(AudioBuffer& audio, std::int64_t frame, double value, double pan, bool wrap) {
    const std::int64_t frames = audio.Frames();
    if (frames == 0) {
        return;
    }
    if (wrap) {
        // In a loop of 100 frames, frame 130 lands on 30, so a tail running past the end sounds
        // over the start.
        frame %= frames;
    } else if (frame >= frames) {
        return;
    }
    // Equal-power panning, unity in both channels at the centre.
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const auto index = static_cast<std::size_t>(frame);
    // The factor of the square root of 2 makes the centre 1 in each channel; a sound panned fully
    // to one side reaches 1.41 there and 0 in the other.
    audio.left[index] += static_cast<float>(value * std::cos(angle) * std::numbers::sqrt2);
    audio.right[index] += static_cast<float>(value * std::sin(angle) * std::numbers::sqrt2);
}

// Gain and sweep are passed separately from the layer because AddDrops chooses them anew for each
// droplet.
void AddTone(const EffectLayer& layer, double gain, double from, double to, std::int64_t start,
             AudioBuffer& audio, bool wrap) {
    const int rate = audio.sampleRate;
    const double length = Length(layer);
    const auto frames = static_cast<std::int64_t>(length * rate);
    double phase = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double frequency = Sweep(from, to, t, length);
        if (layer.vibrato > 0) {
            // The depth is a fraction of the frequency: 0.01 at 440 Hz swings between 435.6 and
            // 444.4 Hz.
            frequency *= 1 + layer.depth * std::sin(kTwoPi * layer.vibrato * t);
        }
        // The phase is summed step by step because the frequency changes; computing it from the
        // time alone would make the wave jump. Taking off full turns changes nothing, as harmonics
        // are whole multiples.
        phase = std::fmod(phase + kTwoPi * frequency / rate, kTwoPi);
        Put(audio, start + i, gain * Envelope(layer, t) * Wave(layer.wave, phase, frequency, rate), layer.pan,
            wrap);
    }
}

void AddNoise(const EffectLayer& layer, std::int64_t start, int repetition, AudioBuffer& audio, bool wrap) {
    const int rate = audio.sampleRate;
    const double length = Length(layer);
    const auto frames = static_cast<std::int64_t>(length * rate);
    // Each repetition gets its own noise, yet the same one on every run. Seed 5 in repetition 1
    // equals seed 6 in repetition 0.
    Noise noise(layer.seed + repetition);
    Biquad filter;
    // A band-pass filter's output is much quieter than its input; this brings its peak near `gain`.
    const double makeUp = layer.filter == EffectLayer::Filter::Band ? 2.0 + layer.q : 1.0;
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // This holds at frame 0, so the filter is set before its first sample; its initial
        // coefficients are all 0 and would give silence.
        if (i % kFilterUpdate == 0) {
            filter.Set(layer.filter, Sweep(layer.from, layer.to, t, length), layer.q, rate);
        }
        const double value = filter.Process(noise.Next()) * makeUp;
        Put(audio, start + i, layer.gain * Envelope(layer, t) * value, layer.pan, wrap);
    }
}

void AddDrops(const EffectLayer& layer, std::int64_t start, int repetition, AudioBuffer& audio, bool wrap) {
    Noise random(layer.seed + repetition);
    // Each droplet: a short sine whose pitch jumps up as it sounds, like a drop hitting water.
    EffectLayer drop = layer;
    // Only the decay comes from the layer; the 1 ms attack keeps the start of a droplet from
    // clicking.
    drop.hold = 0;
    drop.attack = 0.001;
    for (int n = 0; n < std::max(1, layer.count); ++n) {
        // Each droplet draws its time, pitch, gain and pan in this order from one generator.
        // Moving or adding a draw changes all the values that follow.
        const double when = random.Unit() * layer.spread;
        const double frequency = layer.from + random.Unit() * (layer.to - layer.from);
        const double gain = layer.gain * (0.5 + 0.5 * random.Unit());
        // Scatters droplets up to 0.4 to either side of the layer's pan, kept within the range Put
        // expects.
        drop.pan = std::clamp(layer.pan + (random.Unit() - 0.5) * 0.8, -1.0, 1.0);
        AddTone(drop, gain, frequency, frequency * 1.7,
                start + static_cast<std::int64_t>(when * audio.sampleRate), audio, wrap);
    }
}

}  // namespace

// For a layer at 0.5 s, repeated 3 times every 0.25 s and 0.3 s long, the end is 0.5 + 0.5 + 0.3 =
// 1.3 s. The extra frame makes room for a start that Add rounds up.
std::int64_t EffectSynth::EndFrame(const EffectLayer& layer, int sampleRate) {
    const int repetitions = layer.kind == EffectLayer::Kind::Drops ? 1 : layer.count;
    double end = layer.at + layer.every * (repetitions - 1) + Length(layer);
    if (layer.kind == EffectLayer::Kind::Drops) {
        // The last droplet can start as late as the whole spread.
        end += layer.spread;
    }
    return static_cast<std::int64_t>(std::ceil(end * sampleRate)) + 1;
}

void EffectSynth::Add(const EffectLayer& layer, AudioBuffer& audio, bool wrap) {
    // A droplet layer's count is its number of droplets, so it sounds once.
    const int repetitions = layer.kind == EffectLayer::Kind::Drops ? 1 : layer.count;
    for (int r = 0; r < repetitions; ++r) {
        // Each start is computed from the repetition number and not from the previous start, so
        // rounding errors do not add up over many repetitions.
        const auto start =
            static_cast<std::int64_t>(std::llround((layer.at + r * layer.every) * audio.sampleRate));
        switch (layer.kind) {
            case EffectLayer::Kind::Tone:
                AddTone(layer, layer.gain, layer.from, layer.to, start, audio, wrap);
                break;
            case EffectLayer::Kind::Noise:
                AddNoise(layer, start, r, audio, wrap);
                break;
            case EffectLayer::Kind::Drops:
                AddDrops(layer, start, r, audio, wrap);
                break;
        }
    }
}

}  // namespace Mellop::Render
