#pragma once
// The whole gameplay scene at home, for the results: the frame rate chosen per test, the save kept
// in a temporary folder, and what the tests read back: the saved record on disk.
#include <optional>

#include "app/GameplayHarness.h"
#include "persistence/PlayerSaveData.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/SongSaveData.h"

namespace Mellop::Core::Testing {

struct ResultsFixture : GameplayHarness {
    explicit ResultsFixture(int framesPerSecond = FramesPerSecond) {
        fps = framesPerSecond;
        driver.SetFrameTime(1.0f / static_cast<float>(fps));
    }

    int fps = FramesPerSecond;

    // Runs frames until the condition holds or `seconds` of frame time have passed.
    bool RunFor(const std::function<bool()>& condition, float seconds) {
        return driver.RunUntil(condition, static_cast<int>(seconds * static_cast<float>(fps)) + 1);
    }
    void Seconds(float seconds) { driver.RunFrames(static_cast<int>(seconds * static_cast<float>(fps))); }
    // The record as the file on disk holds it now.
    Save::PlayerSaveData OnDisk() const {
        const std::optional<Save::PlayerSaveData> saved = SaveManager::Load();
        return saved.value_or(Save::PlayerSaveData{});
    }
    SaveSystem& store() { return *game->persistence.saveSystem; }
    Save::SongSaveData& entry() { return *game->persistence.saveSystem->GetSongData(); }
    // The loaded song's entry as the file on disk holds it now.
    std::optional<Save::SongSaveData> EntryOnDisk() {
        const Save::PlayerSaveData save = OnDisk();
        if (save.songSaveData) {
            for (const Save::SongSaveData& s : *save.songSaveData) {
                if (s.name == entry().name) {
                    return s;
                }
            }
        }
        return std::nullopt;
    }
};

}  // namespace Mellop::Core::Testing
