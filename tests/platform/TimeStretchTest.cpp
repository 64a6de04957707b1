// The mixer's stretch stage: a tone played slower through it keeps its pitch, at each practice
// speed; voices not set to it, and every voice while it is off, mix as they would without it,
// sample for sample; and after it is switched off and on again it starts from silence.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

namespace Mellop::Platform {
namespace {

constexpr int Rate = AudioMixer::kDefaultSampleRate;
constexpr int Block = 256;
constexpr double Tone = 440.0;

std::shared_ptr<AudioClip> Sine(double hertz, int seconds) {
    std::vector<float> samples(static_cast<std::size_t>(Rate * seconds) * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const auto v = static_cast<float>(
            0.5 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / Rate));
        samples[2 * i] = v;
        samples[2 * i + 1] = v;
    }
    return AudioClip::FromSamples("sine", samples, 2, Rate, Rate);
}

// Left channel of `seconds` of output, mixed in device blocks.
std::vector<float> Mix(AudioMixer& mixer, double seconds) {
    std::vector<float> left;
    std::vector<float> block(2 * Block);
    for (int done = 0; done < static_cast<int>(seconds * Rate); done += Block) {
        mixer.Mix(block.data(), Block);
        for (int i = 0; i < Block; ++i) {
            left.push_back(block[static_cast<std::size_t>(2 * i)]);
        }
    }
    return left;
}

// The frequency of a steady tone from its rising zero crossings, from `from` on.
double Frequency(const std::vector<float>& left, std::size_t from) {
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < left.size(); ++i) {
        if (left[i - 1] < 0.0f && left[i] >= 0.0f) {
            if (crossings == 0) {
                first = i;
            }
            last = i;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0
                         : (crossings - 1) * static_cast<double>(Rate) / static_cast<double>(last - first);
}

std::unique_ptr<AudioVoice> Voice(AudioMixer& mixer, const std::shared_ptr<AudioClip>& clip, float pitch,
                                  bool stretched) {
    auto voice = mixer.CreateVoice();
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->SetPitch(pitch);
    voice->SetStretched(stretched);
    voice->Play();
    return voice;
}

TEST(TimeStretch, AToneSlowedThroughTheStageKeepsItsPitchAtEverySpeed) {
    const auto clip = Sine(Tone, 3);
    for (const float speed : {0.9f, 0.75f, 0.5f}) {
        AudioMixer mixer;
        const auto voice = Voice(mixer, clip, speed, true);
        mixer.SetStretch(1.0 / speed);
        mixer.Commit();
        const std::vector<float> out = Mix(mixer, 2.0);
        // Past the stage's filling (its latency, about a tenth of a second), the tone at its pitch.
        EXPECT_NEAR(Frequency(out, Rate / 2), Tone, Tone * 0.01) << speed;
        // Without the stage the same voice sounds lower by the speed.
        AudioMixer plain;
        const auto slow = Voice(plain, clip, speed, true);
        plain.Commit();
        EXPECT_NEAR(Frequency(Mix(plain, 2.0), Rate / 2), Tone * speed, Tone * 0.01) << speed;
    }
}

TEST(TimeStretch, VoicesOutsideTheStageAndEveryVoiceWhileItIsOffMixAsWithoutIt) {
    const auto clip = Sine(Tone, 3);
    AudioMixer reference;
    const auto a = Voice(reference, clip, 0.75f, false);
    const auto b = Voice(reference, clip, 1.25f, false);
    reference.Commit();
    const std::vector<float> expected = Mix(reference, 1.0);

    // The stage on, but for a voice that is not set to it (an effect beside the song).
    AudioMixer outside;
    const auto c = Voice(outside, clip, 0.75f, false);
    const auto d = Voice(outside, clip, 1.25f, false);
    outside.SetStretch(1.0 / 0.75);
    outside.Commit();
    EXPECT_EQ(Mix(outside, 1.0), expected);

    // Voices set to the stage while it is off (a game at the round's own speed).
    AudioMixer off;
    const auto e = Voice(off, clip, 0.75f, true);
    const auto f = Voice(off, clip, 1.25f, true);
    off.Commit();
    EXPECT_EQ(Mix(off, 1.0), expected);
}

// What the stage says it delays its voices by is what it does: a tone coming in after silence comes
// out that much after it went in, within a hundredth of a second, at every speed.
TEST(TimeStretch, ItDelaysWhatGoesThroughByTheLatencyItGives) {
    constexpr double Silence = 0.5;  // seconds of the clip before its tone
    const auto tone = Sine(Tone, 2);
    std::vector<float> samples(static_cast<std::size_t>(Rate * 2.5) * 2, 0.0f);
    for (std::size_t i = 0; i < static_cast<std::size_t>(Rate * 2) * 2; ++i) {
        samples[static_cast<std::size_t>(Rate * Silence) * 2 + i] = tone->data()[i] / 32768.0f;
    }
    const auto clip = AudioClip::FromSamples("late tone", samples, 2, Rate, Rate);
    for (const float speed : {0.9f, 0.75f, 0.5f}) {
        AudioMixer mixer;
        const auto voice = Voice(mixer, clip, speed, true);
        mixer.SetStretch(1.0 / speed);
        mixer.Commit();
        const std::vector<float> out = Mix(mixer, 2.0);
        std::size_t onset = 0;
        while (onset < out.size() && std::abs(out[onset]) < 0.05f) {
            ++onset;
        }
        const double heard = static_cast<double>(onset) / Rate;
        EXPECT_NEAR(heard, Silence / speed + mixer.stretchLatency(), 0.01) << speed;
        EXPECT_GT(mixer.stretchLatency(), 0.0);
    }
}

TEST(TimeStretch, SwitchedOffAndOnItStartsFromSilence) {
    const auto clip = Sine(Tone, 3);
    AudioMixer mixer;
    const auto voice = Voice(mixer, clip, 0.5f, true);
    mixer.SetStretch(2.0);
    mixer.Commit();
    Mix(mixer, 0.5);
    mixer.SetStretch(1.0);
    mixer.Commit();
    Mix(mixer, 0.1);
    mixer.SetStretch(2.0);
    mixer.Commit();
    // The first block after it is on again holds nothing of what went through it before.
    const std::vector<float> first = Mix(mixer, static_cast<double>(Block) / Rate);
    for (const float sample : first) {
        EXPECT_EQ(sample, 0.0f);
    }
    const std::vector<float> later = Mix(mixer, 0.5);
    EXPECT_NEAR(Frequency(later, Rate / 4), Tone, Tone * 0.01);
}

}  // namespace
}  // namespace Mellop::Platform
