// The headless driver's frames: the fixed frame time, and one hitch that the scene's clocks clamp
// while the pulled sound output mixes all of it.
#include "platform/HeadlessDriver.h"

#include <gtest/gtest.h>

#include "platform/AudioDevice.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Mellop::Platform {
namespace {

TEST(HeadlessDriver, AHitchMakesOneFrameLongerThenTheFixedFrameTimeGoesOn) {
    auto device = AudioDevice::OpenPulled();
    Scene scene;
    HeadlessDriver driver(scene, 0.05f);
    driver.SetAudio(device.get());
    const auto samples = [&] { return static_cast<int>(device->lastPulled().size() / 2); };
    const struct {
        float hitch;       // 0: none
        float deltaTime;   // the scene's frame time
        int mixedSamples;  // at 48 kHz
    } frames[] = {
        {0.0f, 0.05f, 2400},
        {0.25f, 0.25f, 12000},
        {0.0f, 0.05f, 2400},
        {1.0f, Time::kMaxDeltaTime, 48000},  // the scene clamps a stall; the sound played on
        {0.0f, 0.05f, 2400},
    };
    double real = 0.0;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.hitch);
        if (f.hitch > 0.0f) {
            driver.Hitch(f.hitch);
        }
        driver.Step();
        real += f.hitch > 0.0f ? f.hitch : 0.05f;
        EXPECT_FLOAT_EQ(scene.time().deltaTime(), f.deltaTime);
        EXPECT_EQ(samples(), f.mixedSamples);
        EXPECT_NEAR(scene.time().realtimeSinceStartup(), real, 1e-6);
        EXPECT_EQ(driver.frameTime(), 0.05f);
    }
    EXPECT_EQ(driver.framesRun(), 5);
}

}  // namespace
}  // namespace Mellop::Platform
