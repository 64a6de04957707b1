// The band on the home screen that tells the player about the save, in the whole gameplay scene:
// while saves fail to reach the disk (failed through the file layer's seam, as a full disk fails
// them) and until they work again, and once at start for a save that was set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include <unistd.h>

#include "app/GameplayHarness.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/FileReplacer.h"
#include "platform/Localization.h"
#include "platform/Log.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

class FullDisk : public Platform::FileReplacer {
protected:
    bool WriteAll(int, std::span<const std::uint8_t>, std::string& error) const override {
        error = "cannot write: No space left on device";
        return false;
    }
};

// Paused and home again, as the player leaves a game.
void LeaveTheGame(GameplayHarness& h) {
    h.g().ui.screens->OnPause();
    ASSERT_TRUE(h.Settle());
    h.g().ui.screens->OnHomeFromPause();
    ASSERT_TRUE(h.ReachHome());
}

// What the band says where it shows now; none when it does not show.
std::optional<std::string> Band(GameplayHarness& h) {
    h.Frames(1);
    if (!h.Centre("saveNotice")) {
        return std::nullopt;
    }
    for (const Platform::VisibleElement& e : h.scene.drawing().VisibleElements()) {
        if (e.element->gameObject().name() == "Text" && !e.text.empty()) {
            const std::string text(e.text);
            if (text.find("saved") != std::string::npos) {
                return text;
            }
        }
    }
    return std::string();
}

TEST(SaveNotice, AFullDiskIsToldOnHomeUntilSavingWorksAgain) {
    GameplayHarness h;
    ASSERT_TRUE(h.ReachHome());
    EXPECT_EQ(Band(h), std::nullopt);
    SaveSystem& store = *h.g().persistence.saveSystem;
    const FullDisk fullDisk;
    store.replacer = &fullDisk;
    Platform::LogCapture log;
    for (int save = 0; save < 5; ++save) {
        EXPECT_FALSE(store.Save());
        h.Frames(1);
    }
    EXPECT_EQ(log.Count("Failed To Save File"), 1);
    EXPECT_EQ(Band(h), Platform::Localization::Get(SaveSystem::failingSaveProblem));

    // A game on the full disk: the band makes way for it and is back on Home while saves fail.
    ASSERT_TRUE(h.StartGame());
    ASSERT_TRUE(h.RunUntil([&h] { return h.g().ui.screens->IsInGamePlay(); }, 5.0f));
    EXPECT_EQ(Band(h), std::nullopt);
    LeaveTheGame(h);
    EXPECT_EQ(Band(h), Platform::Localization::Get(SaveSystem::failingSaveProblem));

    store.replacer = nullptr;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Band(h), std::nullopt);
    EXPECT_EQ(log.Count("Saving works again"), 1);
    EXPECT_EQ(log.Count("Failed To Save File"), 1);
}

TEST(SaveNotice, ASaveSetAsideIsToldOnceWithWhereTheOldFileWent) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("mellop-save-notice-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data" / SaveManager::directory);
    std::ofstream(root / "data" / SaveManager::directory / SaveManager::fileName) << "not a save";
    GameplayHarness h({}, root);
    ASSERT_TRUE(h.ReachHome());
    const SaveProblem& told = h.g().persistence.saveSystem->Problem();
    ASSERT_EQ(told.term, SaveSystem::setAsideSaveProblem);
    EXPECT_TRUE(std::filesystem::exists(root / "data" / SaveManager::directory / told.file));
    const std::optional<std::string> band = Band(h);
    ASSERT_TRUE(band.has_value());
    EXPECT_NE(band->find(told.file), std::string::npos) << *band;
    EXPECT_EQ(band->find("#FILE#"), std::string::npos) << *band;

    ASSERT_TRUE(h.StartGame());
    ASSERT_TRUE(h.RunUntil([&h] { return h.g().ui.screens->IsInGamePlay(); }, 5.0f));
    LeaveTheGame(h);
    EXPECT_EQ(Band(h), std::nullopt) << "told once";
}

}  // namespace
}  // namespace Mellop::Core
