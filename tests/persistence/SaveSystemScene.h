#pragma once
// The progression store in a scene of its own, as the scene builder spawns it, over a registry of
// five songs and five themes, with its save in a temporary folder and the coin inventory wired.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>

#include "SaveFixtures.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "core/MusicClock.h"
#include "persistence/PlayerInventory.h"
#include "persistence/SaveSystem.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core::Testing {

struct FakeMusic : MusicClock {
    const TrackData* song = nullptr;
    int Loop() const override { return 0; }
    float loopProgress() const override { return 0.0f; }
    float songProgress() const override { return 0.0f; }
    const TrackData* track() const override { return song; }
    double audioTime() const override { return 0.0; }
    float animationTime() const override { return 0.0f; }
    void StopNotes() override {}
};

// Five songs, and five themes of which "frog", "Catchable20" and "space" can be first.
class SaveSystemTest : public ::testing::Test {
protected:
    SaveSystemTest() {
        Platform::Log::SetEchoToStderr(false);
        Platform::FileStorage::OverrideRoot(dir_.path());
        SaveSystem::Init();
        for (int i = 0; i < 5; ++i) {
            TrackData t;
            t.assetName = "song" + std::to_string(i);
            t.songName = "Song " + std::to_string(i);
            registry_.gameData.tracks.push_back(t);
        }
        const std::pair<const char*, bool> themes[] = {
            {"day", false}, {"frog", true}, {"Catchable20", true}, {"night", false}, {"space", true}};
        for (const auto& [name, first] : themes) {
            GameTheme theme;
            theme.assetName = name;
            theme.canBeFirstTheme = first;
            registry_.gameData.themes.push_back(theme);
        }
    }
    ~SaveSystemTest() override {
        SaveSystem::Init();
        Platform::FileStorage::OverrideRoot({});
        Platform::Log::SetEchoToStderr(true);
    }

    // Builds the store's object as the scene builder does; its start runs in the first frame.
    SaveSystem& Spawn() {
        SaveSystem* store = nullptr;
        scene_.Create("SaveSystem", [&](Platform::GameObject& o) {
            settings_ = &o.AddComponent<GameSettings>();
            store = &o.AddComponent<SaveSystem>();
            store->settings = settings_;
            store->music = &music_;
            store->inventory = &inventory_;
            store->replacer = replacer_;
            store->reader = reader_;
            store->localTime = [] {
                std::tm t{};
                t.tm_year = 2025 - 1900;
                t.tm_mon = 5;
                t.tm_mday = 7;
                t.tm_hour = 8;
                t.tm_min = 9;
                t.tm_sec = 10;
                return t;
            };
        });
        scene_.Frame(1.0f / 60.0f);
        return *store;
    }

    // A later start of the game: the store of this run goes, and a new one loads the file.
    SaveSystem& Restart() {
        SaveSystem::Init();
        return Spawn();
    }

    const TrackData& Track(int i) const { return registry_.gameData.tracks[static_cast<std::size_t>(i)]; }
    GameTheme& Theme(int i) { return registry_.gameData.themes[static_cast<std::size_t>(i)]; }

    Mellop::Test::TempDir dir_{"save-system"};
    MasterManager registry_;
    FakeMusic music_;
    PlayerInventory inventory_;
    const Platform::FileReplacer* replacer_ = nullptr;  // how the next spawned store writes its file
    const Platform::FileReader* reader_ = nullptr;      // how the next spawned store reads it
    Platform::Scene scene_;
    GameSettings* settings_ = nullptr;
};

}  // namespace Mellop::Core::Testing
