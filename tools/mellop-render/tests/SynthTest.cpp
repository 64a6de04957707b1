/*
 * Checks that loop lengths come out in whole synth blocks, and that effect layers sound as their
 * settings ask. The effect tests mix a layer into an AudioBuffer and measure the result with
 * AudioAnalysis, so they depend on pitch, peak and silence rather than on stored samples.
 */
#include "Synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioAnalysis.h"
#include "EffectSynth.h"

using namespace Mellop::Render;

TEST(Synth, LoopsAreWholeBlocksAsCloseAsPossibleToTheirLength) {
    for (const double seconds : {38.5714285, 33.6, 1.0, 76.8}) {
        const std::int64_t frames = Synth::LoopFrames(seconds);
        EXPECT_EQ(frames % Synth::kBlockFrames, 0) << seconds;
        // Half a block is the largest error that rounding to the nearest whole block can leave.
        EXPECT_LE(std::abs(static_cast<double>(frames) - seconds * Synth::kSampleRate),
                  Synth::kBlockFrames / 2.0)
            << seconds;
    }
}

TEST(EffectSynth, ATonesPitchSweepsFromItsStartToItsEndFrequency) {
    EffectLayer tone;
    tone.from = 440;
    tone.to = 880;
    tone.attack = 0.01;
    tone.decay = 1.0;
    tone.gain = 0.5;
    AudioBuffer audio;
    audio.Resize(EffectSynth::EndFrame(tone, audio.sampleRate));
    EffectSynth::Add(tone, audio, false);
    // The pitch is measured over a window starting at the time given, so compare with its middle.
    const auto expected = [](double t) { return 440 * std::pow(2.0, (t + 0.03) / 1.01); };
    // The sweep is exponential: one octave over attack plus decay, 1.01 s. At 0.9 the expected
    // pitch is 440 * 2^(0.93 / 1.01), about 833 Hz, give or take 2%.
    EXPECT_NEAR(AudioAnalysis::PitchAt(audio, 0.02), expected(0.02), expected(0.02) * 0.02);
    EXPECT_NEAR(AudioAnalysis::PitchAt(audio, 0.9), expected(0.9), expected(0.9) * 0.02);
    EXPECT_LE(audio.Peak(), 0.5f * std::sqrt(2.0f) + 1e-4f);
}

TEST(EffectSynth, NoiseIsTheSameEveryTimeAndWrapsAroundTheEndOfALoop) {
    EffectLayer noise;
    noise.kind = EffectLayer::Kind::Noise;
    noise.from = 1000;
    noise.at = 0.08;
    noise.decay = 0.05;
    AudioBuffer wrapped;
    wrapped.Resize(wrapped.sampleRate / 10);  // 0.1 s: the burst runs past the end
    AudioBuffer cut = wrapped;
    AudioBuffer again = wrapped;
    // The burst starts at 0.08 s and decays for 0.05 s, so it passes the 0.1 s end; true folds
    // that tail back to the start, false drops it.
    EffectSynth::Add(noise, wrapped, true);
    EffectSynth::Add(noise, again, true);
    EffectSynth::Add(noise, cut, false);
    EXPECT_EQ(wrapped.left, again.left);
    EXPECT_EQ(AudioAnalysis::LeadingSilence(wrapped, 1e-3f), 0) << "the end of the burst sounds at the start";
    EXPECT_NEAR(AudioAnalysis::LeadingSilence(cut, 1e-3f), 0.08, 0.002);
}
