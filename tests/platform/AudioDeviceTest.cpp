// The three ways the mixer is driven: pulled by the frame loop, by SDL's device (its "dummy"
// driver here: the test machines have no sound card), and by the paced thread when no device
// opens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/AudioDevice.h"
#include "platform/AudioTestSignals.h"
#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

using Testing::ConstantClip;
using Testing::kRate;

// Waits (up to a generous limit) until the audio clock has moved past `samples`.
bool ClockPasses(const AudioDevice& device, std::int64_t samples) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.clock().samples() <= samples) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class SdlAudioDriver {
public:
    explicit SdlAudioDriver(const char* name) { SDL_SetHint(SDL_HINT_AUDIODRIVER, name); }
    ~SdlAudioDriver() { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }
};

TEST(AudioDevice, PulledEachFrameMixesExactlyThatFramesSamples) {
    auto device = AudioDevice::OpenPulled();
    EXPECT_EQ(device->mode(), AudioOutputMode::Pulled);
    auto voice = device->mixer().CreateVoice();
    voice->SetClip(ConstantClip(kRate, 0.25f));
    const std::int64_t start = device->clock().SampleAfter(0.1);  // 4800: inside frame 7
    voice->PlayScheduled(start);
    std::int64_t firstSound = -1;
    for (int frame = 0; frame < 60; ++frame) {
        const std::int64_t before = device->clock().samples();
        device->Frame(1.0 / 60.0);
        const auto& block = device->lastPulled();
        ASSERT_EQ(block.size(), 2u * 800u);
        for (std::size_t f = 0; f < 800 && firstSound < 0; ++f) {
            if (block[2 * f] != 0.0f) {
                firstSound = before + static_cast<std::int64_t>(f);
            }
        }
    }
    EXPECT_EQ(device->clock().samples(), kRate);
    EXPECT_EQ(firstSound, start);
    EXPECT_EQ(voice->position(), static_cast<double>(kRate - start));
    EXPECT_EQ(device->outputLatency(), 0.0);
}

TEST(AudioDevice, APulledOutputReportsTheNameItIsGiven) {
    EXPECT_EQ(AudioDevice::OpenPulled()->deviceName(), AudioDevice::PulledDeviceName);
    AudioDeviceSettings settings;
    settings.deviceName = "USB Headset";
    EXPECT_EQ(AudioDevice::OpenPulled(settings)->deviceName(), "USB Headset");
}

TEST(AudioDevice, UnevenFrameTimesStillAddUpToTheRealTime) {
    auto device = AudioDevice::OpenPulled();
    for (int frame = 0; frame < 100; ++frame) {
        device->Frame(frame % 2 == 0 ? 0.013 : 0.021);
    }
    EXPECT_EQ(device->clock().samples(), std::llround(50 * (0.013 + 0.021) * kRate));
}

TEST(AudioDevice, TheSdlDeviceDrivesTheMixerAndPositionsMoveSmoothly) {
    SdlAudioDriver driver("dummy");
    AudioDeviceSettings settings;
    settings.bufferFrames = 512;
    auto device = AudioDevice::OpenOutput(settings);
    ASSERT_EQ(device->mode(), AudioOutputMode::Device);
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_EQ(device->bufferFrames(), 512);
    EXPECT_DOUBLE_EQ(device->outputLatency(), 2.0 * 512 / kRate);
    EXPECT_FALSE(device->deviceName().empty());  // the default device, as SDL names it

    auto voice = device->mixer().CreateVoice();
    voice->SetClip(ConstantClip(kRate * 10, 0.25f));
    voice->Play();
    device->Frame(1.0 / 60.0);
    ASSERT_TRUE(ClockPasses(*device, 4096));
    // Read between blocks, the position is estimated from the time since the last block: it
    // never runs backwards and never lags the mixed position.
    double previous = voice->position();
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double now = voice->position();
        EXPECT_GE(now, previous);
        previous = now;
    }
    EXPECT_TRUE(voice->isPlaying());
    voice.reset();
    device->Frame(1.0 / 60.0);
}

TEST(AudioDevice, VoicesChangedWhileTheDeviceMixesLetGoOfTheirClipsSafely) {
    // Frame-thread changes racing the audio thread: new clips, cuts while sounding, voices
    // destroyed mid-sound. Every clip must be freed in the end, and none while still read
    // (AddressSanitizer would see that).
    SdlAudioDriver driver("dummy");
    AudioDeviceSettings settings;
    settings.bufferFrames = 64;
    auto device = AudioDevice::OpenOutput(settings);
    ASSERT_EQ(device->mode(), AudioOutputMode::Device);
    std::vector<std::weak_ptr<const AudioClip>> made;
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int frame = 0; frame < 150; ++frame) {
        auto clip = ConstantClip(2000 + frame, 0.1f);
        made.push_back(clip);
        auto voice = device->mixer().CreateVoice();
        voice->SetClip(clip);
        voice->SetPitch(1.0f + 0.01f * static_cast<float>(frame % 50));
        voice->Play();
        if (frame % 3 == 0 && !voices.empty()) {
            voices.front()->SetClip(ConstantClip(500, 0.2f));
            voices.front()->Play();
        }
        voices.push_back(std::move(voice));
        if (voices.size() > 20) {
            voices.erase(voices.begin());
        }
        device->Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    voices.clear();
    device->Frame(1.0 / 60.0);
    ASSERT_TRUE(ClockPasses(*device, device->clock().samples() + 4 * device->mixer().rampFrames()));
    device->Frame(1.0 / 60.0);
    for (const auto& clip : made) {
        EXPECT_TRUE(clip.expired());
    }
}

TEST(AudioDevice, WithoutADeviceAPacedThreadKeepsTheClockAndSaysWhyOnce) {
    SdlAudioDriver driver("no-such-driver");
    LogCapture log;
    auto device = AudioDevice::OpenOutput();
    EXPECT_EQ(device->mode(), AudioOutputMode::Thread);
    EXPECT_EQ(log.Count("no output device"), 1);
    EXPECT_TRUE(ClockPasses(*device, 2048));
    auto voice = device->mixer().CreateVoice();
    voice->SetClip(ConstantClip(kRate, 0.25f));
    voice->PlayScheduled(device->clock().SampleAfter(0.01));
    device->Frame(1.0 / 60.0);
    EXPECT_TRUE(voice->isPlaying());
}

TEST(AudioDevice, OpenedInTheBackgroundTheClockRunsFromTheStartAndNoVoiceIsLost) {
    struct Case {
        const char* driver;
        AudioOutputMode settlesOn;
    };
    for (const Case& c :
         {Case{"dummy", AudioOutputMode::Device}, Case{"no-such-driver", AudioOutputMode::Thread}}) {
        SCOPED_TRACE(c.driver);
        SdlAudioDriver driver(c.driver);
        LogCapture log;
        auto device = AudioDevice::OpenOutputInBackground();
        // Asked for before the device is open: it plays on the paced thread's clock.
        auto voice = device->mixer().CreateVoice();
        voice->SetClip(ConstantClip(kRate * 10, 0.25f));
        const std::int64_t start = device->clock().samples() + 64;
        voice->PlayScheduled(start);
        device->Frame(1.0 / 60.0);
        device->WaitUntilOpened();
        EXPECT_EQ(device->mode(), c.settlesOn);
        EXPECT_EQ(log.Count("Audio: "), 1);
        EXPECT_EQ(device->driverName(), c.settlesOn == AudioOutputMode::Device ? c.driver : "");
        const std::int64_t opened = device->clock().samples();
        ASSERT_TRUE(ClockPasses(*device, opened + 4096));
        device->Frame(1.0 / 60.0);
        // The voice went on through the hand-over: where it is, is where the clock says.
        EXPECT_TRUE(voice->isPlaying());
        EXPECT_GT(voice->position(), static_cast<double>(opened + 4096 - start));
        voice.reset();
        device->Frame(1.0 / 60.0);
    }
}

// Without a sound card, SDL's ALSA driver fails; libasound's own messages must not reach the
// terminal (the output's one log line says why).
TEST(AudioDevice, AlsaPrintsNothingOfItsOwnWhenItCannotOpen) {
    SdlAudioDriver driver("alsa");
    const auto captured = std::filesystem::temp_directory_path() /
                          ("mellop-alsa-stderr-" + std::to_string(::getpid()) + ".txt");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(captured.string().c_str(), "w");
    ASSERT_NE(file, nullptr);
    ::dup2(::fileno(file), STDERR_FILENO);
    {
        Log::SetEchoToStderr(false);
        auto device = AudioDevice::OpenOutputInBackground();
        device->WaitUntilOpened();
        Log::SetEchoToStderr(true);
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(file);
    std::ifstream in(captured);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(captured);
    EXPECT_EQ(text.str(), "");
}

}  // namespace
}  // namespace Mellop::Platform
