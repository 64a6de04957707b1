#pragma once
// The whole gameplay scene from the built content (build/content), driven headless: the sound
// output pulled one frame's worth per frame, the save kept in a temporary folder, the shared
// random stream seeded. Steps are named after what the player does.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/GameplayScene.h"
#include "content/TapToPlay.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "music/MusicManager.h"
#include "platform/AudioDevice.h"
#include "platform/FileStorage.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "playfield/PooledCatchables.h"

namespace Mellop::Core::Testing {

struct GameplayHarness {
    static constexpr int FramesPerSecond = 60;

    std::filesystem::path saveRoot;
    std::unique_ptr<Platform::AudioDevice> audio = Platform::AudioDevice::OpenPulled();
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    std::optional<Gameplay> game;

    explicit GameplayHarness(GameplayOptions options = {}) {
        saveRoot = std::filesystem::temp_directory_path() /
                   ("mellop-gameplay-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        Platform::FileStorage::OverrideRoot(saveRoot);
        Platform::Random::Seed(7);
        driver.SetAudio(audio.get());
        options.audio = audio.get();
        game.emplace(GameplayScene::Build(scene, options));
    }

    ~GameplayHarness() {
        Platform::FileStorage::OverrideRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(saveRoot, ignored);
        GameManager::currentDifficulty = TrackDifficulty::Easy;
        GameManager::IsPaused = false;
    }

    Gameplay& g() { return *game; }
    void Frames(int n) { driver.RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds) {
        return driver.RunUntil(condition, static_cast<int>(maxSeconds * FramesPerSecond));
    }
    // Start-up to the home state (the store is ready and the prompt shows).
    bool ReachHome() {
        return RunUntil([this] { return g().screens->state() == TapToPlay::State::Home; }, 5.0f);
    }
    // A click anywhere on the screen: press and release one frame apart.
    void Click(Platform::Vector2 window = {540.0f, 960.0f}) {
        driver.SetTouch(true, window);
        driver.Step();
        driver.SetTouch(false, window);
        driver.Step();
    }
    int CatchablesInUse() const {
        int n = 0;
        for (const Catchable* c : game->pool->catchablePool) {
            n += c->inUse ? 1 : 0;
        }
        return n;
    }
};

}  // namespace Mellop::Core::Testing
