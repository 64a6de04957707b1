// A listening check by measurement: 2 s of the mixer's output with a pitched loop and a
// scheduled voice, written to a WAV file for anyone who wants to hear it
// (listen-check/mixer-2s.wav in the build folder), with its peak level measured.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "BuildTree.h"
#include "platform/AudioFileWriter.h"
#include "platform/AudioTestSignals.h"

namespace Mellop::Platform {
namespace {

using Testing::Generate;
using Testing::kRate;

// A plucked note: a few harmonics under a decaying envelope.
std::vector<float> Pluck(int frames, double hertz, float level) {
    return Generate(frames, 1, [=](int i, int) {
        const double t = static_cast<double>(i) / kRate;
        const double envelope = std::exp(-4.0 * t) * std::min(1.0, t / 0.002);
        double sum = 0.0;
        for (int h = 1; h <= 4; ++h) {
            sum += std::sin(2.0 * std::numbers::pi * hertz * h * t) / h;
        }
        return static_cast<float>(level * envelope * sum / 1.6);
    });
}

std::filesystem::path OutputFolder() {
    return BuildTree::BuildDir() / "listen-check";
}

TEST(AudioListenCheck, TwoSecondsOfAPitchedLoopAndAScheduledVoiceStayBelowFullScale) {
    AudioMixer mixer;
    auto loop = mixer.CreateVoice();
    loop->SetClip(AudioClip::FromSamples("loop", Pluck(kRate / 2, 220.0, 0.8f), 1, kRate, kRate));
    loop->SetLoop(true);
    loop->SetPitch(1.2f);  // a fifth-ish up, 20 % faster
    loop->SetVolume(0.7f);
    loop->Play();

    auto scheduled = mixer.CreateVoice();
    const auto chord = Generate(kRate, 2, [](int i, int c) {
        const double t = static_cast<double>(i) / kRate;
        const double hertz = c == 0 ? 329.63 : 392.0;  // E4 left, G4 right
        return static_cast<float>(0.5 * std::exp(-2.0 * t) * std::sin(2.0 * std::numbers::pi * hertz * t));
    });
    scheduled->SetClip(AudioClip::FromSamples("chord", chord, 2, kRate, kRate));
    scheduled->SetVolume(0.8f);
    const std::int64_t start = mixer.clock().SampleAfter(0.75);
    scheduled->PlayScheduled(start);

    const auto out = Testing::Render(mixer, 2 * kRate);
    float peak = 0.0f;
    int atFullScale = 0;
    for (float s : out) {
        peak = std::max(peak, std::abs(s));
        atFullScale += std::abs(s) >= 1.0f ? 1 : 0;
    }
    // The right channel carries only the loop until the scheduled voice starts.
    float rightBefore = 0.0f;
    float leftBefore = 0.0f;
    for (std::int64_t f = 0; f < start; ++f) {
        leftBefore = std::max(leftBefore, std::abs(out[static_cast<std::size_t>(2 * f)]));
        rightBefore = std::max(rightBefore, std::abs(out[static_cast<std::size_t>(2 * f + 1)]));
    }

    std::filesystem::create_directories(OutputFolder());
    const auto file = OutputFolder() / "mixer-2s.wav";
    ASSERT_TRUE(AudioFileWriter::Write(file, out, 2, kRate, AudioFileFormat::Wav16));
    const double peakDb = 20.0 * std::log10(peak);
    std::cout << "listen check: " << file.string() << ", peak " << peak << " (" << peakDb << " dBFS), "
              << atFullScale << " samples at full scale\n";
    RecordProperty("peak", std::to_string(peak));

    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.99f);
    EXPECT_EQ(atFullScale, 0);
    EXPECT_EQ(leftBefore, rightBefore);  // mono loop alone: both sides the same
}

}  // namespace
}  // namespace Mellop::Platform
