#pragma once
// The whole gameplay scene from the built content (build/content), driven headless: the sound
// output pulled one frame's worth per frame, the save kept in a temporary folder, the shared
// random stream seeded. Steps are named after what the player does.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameplayScene.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "music/MusicManager.h"
#include "platform/AudioDevice.h"
#include "platform/FileStorage.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "playfield/PooledCatchables.h"
#include "ui/UiManager.h"

namespace Mellop::Core::Testing {

struct GameplayHarness {
    static constexpr int FramesPerSecond = 60;

    std::filesystem::path saveRoot;
    std::unique_ptr<Platform::AudioDevice> audio = Platform::AudioDevice::OpenPulled();
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    std::optional<Gameplay> game;
    // Whether the data folder goes with the harness; a test that starts the game again on the same
    // folder keeps it for the next harness.
    bool removeRoot = true;

    // `root`: the data folder (the save, the leaderboards); none: a fresh one of its own.
    explicit GameplayHarness(GameplayOptions options = {}, std::filesystem::path root = {}) {
        saveRoot = !root.empty()
                       ? root
                       : std::filesystem::temp_directory_path() /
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
        if (removeRoot) {
            std::filesystem::remove_all(saveRoot, ignored);
        }
        GameManager::currentDifficulty = TrackDifficulty::Easy;
        GameManager::IsPaused = false;
    }

    Gameplay& g() { return *game; }
    void Frames(int n) { driver.RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds) {
        return driver.RunUntil(condition, static_cast<int>(maxSeconds * FramesPerSecond));
    }
    // Start-up to the home screen, slid in, its start button ready.
    bool ReachHome() {
        return RunUntil([this] { return g().ui.screens->waitingForStart(); }, 5.0f);
    }
    // Until the screen asked for last has slid in.
    bool Settle() {
        return RunUntil([] { return !UiManager::inTransition; }, 2.0f);
    }
    // The centre of the visible UI element of that object name, in window pixels (y down); none
    // when it does not show.
    std::optional<Platform::Vector2> Centre(const std::string& name) {
        std::optional<Platform::Vector2> found;
        for (const Platform::VisibleElement& e : scene.drawing().VisibleElements()) {
            if (e.element->gameObject().name() == name) {
                const Platform::Vector2 c = e.viewRect.center();
                found = Platform::Vector2{c.x, scene.drawing().viewPixels().y - c.y};
            }
        }
        return found;
    }
    // A click on the named element where it shows now; false when it does not show.
    bool Press(const std::string& name) {
        const std::optional<Platform::Vector2> at = Centre(name);
        if (!at) {
            return false;
        }
        Click(*at);
        return true;
    }
    // Home's start button, pressed once home has slid in.
    bool StartGame() { return ReachHome() && Press("letsGoButton"); }
    // A click anywhere on the screen: press and release one frame apart.
    void Click(Platform::Vector2 window = {540.0f, 960.0f}) {
        driver.SetTouch(true, window);
        driver.Step();
        driver.SetTouch(false, window);
        driver.Step();
    }
    int CatchablesInUse() const {
        int n = 0;
        for (const Catchable* c : game->playfield.pool->catchablePool) {
            n += c->inUse ? 1 : 0;
        }
        return n;
    }
};

}  // namespace Mellop::Core::Testing
