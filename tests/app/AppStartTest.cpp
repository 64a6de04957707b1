// The start-up splash in front of the real gameplay scene, at several frame rates and with a long
// frame: the jingle a second in, "Gameplay" loaded two seconds later under the cover, the cover
// faded and the splash gone a second after that, and the game on its home screen.
#include "app/AppStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "platform/AudioDevice.h"
#include "platform/FileStorage.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "ui/UiManager.h"

using namespace Mellop::Core;
namespace Platform = Mellop::Platform;

namespace {

struct SplashRun {
    std::filesystem::path saveRoot =
        std::filesystem::temp_directory_path() /
        ("mellop-splash-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::unique_ptr<Platform::AudioDevice> audio = Platform::AudioDevice::OpenPulled();
    Platform::Scene scene;
    Platform::HeadlessDriver driver;
    AppStart app;

    explicit SplashRun(float frameTime) : driver(scene, frameTime), app(scene, Options(audio.get())) {
        Platform::FileStorage::OverrideRoot(saveRoot);
        driver.SetAudio(audio.get());
    }
    ~SplashRun() {
        Platform::FileStorage::OverrideRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(saveRoot, ignored);
        GameManager::currentDifficulty = TrackDifficulty::Easy;
        GameManager::IsPaused = false;
    }
    static GameplayOptions Options(Platform::AudioDevice* audio) {
        GameplayOptions options;
        options.audio = audio;
        return options;
    }
    double seconds() const { return static_cast<double>(driver.framesRun()) * driver.frameTime(); }
};

}  // namespace

TEST(AppStart, TheSplashPlaysItsJingleThenHandsOverToTheGameplayScene) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        SplashRun run(1.0f / fps);
        run.app.BuildSplash();
        EXPECT_TRUE(run.app.splashShowing());
        // Nothing of the gameplay before the jingle and the scene delay are over.
        ASSERT_TRUE(
            run.driver.RunUntil([&] { return run.app.gameplay() != nullptr; }, static_cast<int>(5 * fps)));
        EXPECT_NEAR(run.seconds(), 3.0, 2.0 / fps + 1e-6);
        EXPECT_TRUE(run.app.splashShowing());
        // The switch is allowed at once; the splash stays a second over the fading cover.
        ASSERT_TRUE(run.driver.RunUntil([&] { return !run.app.splashShowing(); }, static_cast<int>(2 * fps)));
        EXPECT_TRUE(run.app.activated());
        EXPECT_NEAR(run.seconds(), 4.0, 3.0 / fps + 1e-6);
        // The home screen slides in once the splash has gone, not under it.
        EXPECT_FALSE(run.app.gameplay()->ui.screens->requestedScene().has_value());
        ASSERT_TRUE(run.driver.RunUntil([&] { return run.app.gameplay()->ui.screens->waitingForStart(); },
                                        static_cast<int>(fps)));
    }
}

TEST(AppStart, ALongFrameDoesNotSkipTheHandOver) {
    SplashRun run(1.0f / 60.0f);
    run.app.BuildSplash();
    run.driver.RunFrames(30);
    run.driver.SetFrameTime(1.0f);  // a stall: the engine takes a third of a second of it
    run.driver.Step();
    run.driver.SetFrameTime(1.0f / 60.0f);
    ASSERT_TRUE(run.driver.RunUntil([&] { return !run.app.splashShowing(); }, 400));
    ASSERT_NE(run.app.gameplay(), nullptr);
    EXPECT_TRUE(run.driver.RunUntil([&] { return run.app.gameplay()->ui.screens->waitingForStart(); }, 60));
}

TEST(AppStart, LoadsOnlyTheGameplaySceneAndOnlyOnce) {
    SplashRun run(1.0f / 60.0f);
    EXPECT_THROW(run.app.LoadSceneAsync("Home"), std::invalid_argument);
    run.app.LoadSceneAsync("Gameplay");
    EXPECT_TRUE(run.app.isDone());
    EXPECT_EQ(run.app.progress(), 1.0f);
    EXPECT_THROW(run.app.LoadSceneAsync("Gameplay"), std::logic_error);
}
