#pragma once
// The whole gameplay scene with its pages, headless, on a save the test may prepare: the scene is
// built once the test has written the save it wants (or none, for a first start). Helpers open a
// page, count the writes of the save file and stand in for the coin flight.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameplayScene.h"
#include "core/CoinFlight.h"
#include "core/GameManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioDevice.h"
#include "platform/FileReplacer.h"
#include "platform/FileStorage.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "services/AppIcon.h"
#include "ui/UiManager.h"

namespace Mellop::Core::Testing {

// Writes as the platform does and counts the saves that reached the file.
class CountingReplacer : public Platform::FileReplacer {
public:
    mutable int writes = 0;

protected:
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) const override {
        const bool done = Platform::FileReplacer::Rename(from, to, error);
        writes += done ? 1 : 0;
        return done;
    }
};

// Keeps the flights it is given and pays nothing, so a test sees what the page itself does.
class HeldCoinFlight : public CoinFlight {
public:
    std::vector<std::pair<int, float>> flights;
    void GiveCoins(int amount, float delay) override { flights.emplace_back(amount, delay); }
    void HoldCoins(int amount) override { flights.emplace_back(amount, -1.0f); }
    void FlyHeldCoins() override {}
    bool animationRunning() const override { return !flights.empty(); }
    int coinsInFlight() const override { return 0; }
};

class PagesHarness {
public:
    static constexpr int FramesPerSecond = 60;

    PagesHarness() {
        root_ =
            std::filesystem::temp_directory_path() /
            ("mellop-pages-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        Platform::FileStorage::OverrideRoot(root_);
        Platform::Random::Seed(11);
    }
    ~PagesHarness() {
        game.reset();
        driver.reset();
        scene.reset();
        Platform::FileStorage::OverrideRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        GameManager::currentDifficulty = TrackDifficulty::Easy;
        GameManager::IsPaused = false;
        AppIcon::Reset();
    }

    // The save the game finds at start; call before Start.
    static void WriteSave(const Save::PlayerSaveData& data) { SaveManager::Save(data); }

    // Builds the scene and runs it to the home screen; again: the game restarts on its save.
    bool Start() {
        game.reset();
        driver.reset();
        scene.reset();
        scene = std::make_unique<Platform::Scene>();
        driver = std::make_unique<Platform::HeadlessDriver>(*scene);
        driver->SetAudio(audio.get());
        GameplayOptions options;
        options.audio = audio.get();
        game.emplace(GameplayScene::Build(*scene, options));
        g().persistence.saveSystem->replacer = &writes;
        return RunUntil([this] { return g().ui.screens->waitingForStart(); }, 5.0f);
    }

    Gameplay& g() { return *game; }
    SaveSystem& store() { return *g().persistence.saveSystem; }
    void Frames(int n) { driver->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds) {
        return driver->RunUntil(condition, static_cast<int>(maxSeconds * FramesPerSecond));
    }
    // Asks for a screen as its button does and waits until it has slid in.
    bool Open(void (UiManager::*handler)()) {
        (g().ui.screens->*handler)();
        return Settle();
    }
    bool Settle() {
        Frames(1);
        return RunUntil([] { return !UiManager::inTransition; }, 3.0f);
    }

    std::unique_ptr<Platform::AudioDevice> audio = Platform::AudioDevice::OpenPulled();
    std::unique_ptr<Platform::Scene> scene;
    std::unique_ptr<Platform::HeadlessDriver> driver;
    std::optional<Gameplay> game;
    CountingReplacer writes;

private:
    std::filesystem::path root_;
};

}  // namespace Mellop::Core::Testing
