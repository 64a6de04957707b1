#pragma once
// A scene driven headless with the mixer pulled one frame's worth each frame, and short
// generated clips: the stage for the sound effect and menu music tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"

namespace Mellop::Core::Testing {

class AudioSceneFixture : public ::testing::Test {
protected:
    static constexpr int kRate = Platform::AudioMixer::kDefaultSampleRate;

    AudioSceneFixture() : device_(Platform::AudioDevice::OpenPulled()), driver_(scene_) {
        driver_.SetAudio(device_.get());
    }

    // A quiet tone of the given length.
    static Platform::AudioClipPtr Clip(const std::string& name, float seconds) {
        const auto frames = static_cast<std::size_t>(seconds * kRate);
        std::vector<float> samples(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            samples[i] = (i / 50) % 2 == 0 ? 0.1f : -0.1f;
        }
        return Platform::AudioClip::FromSamples(name, samples, 1, kRate, kRate);
    }

    Platform::AudioMixer& mixer() { return device_->mixer(); }

    // Declared first so that it outlives the scene's voices.
    std::unique_ptr<Platform::AudioDevice> device_;
    Platform::Scene scene_;
    Platform::HeadlessDriver driver_;
};

}  // namespace Mellop::Core::Testing
