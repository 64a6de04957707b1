// The gameplay scene built from the shipped content, played headless from start-up to the end of
// a game, and drawn off screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "GameplayHarness.h"
#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/Camera.h"
#include "platform/Errors.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/SceneDrawing.h"
#include "playfield/Catcher.h"
#include "playfield/Filler.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldAssembly.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core::Testing {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

TEST(GameplayScene, BuildsFromTheShippedContentWithoutAnError) {
    LogCapture log;
    GameplayHarness play;
    ASSERT_TRUE(play.ReachHome());
    play.Frames(30);
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(play.g().problems->Empty());
    EXPECT_FALSE(play.g().registry->gameData.tracks.empty());
    EXPECT_EQ(play.g().playfield.pool->catchablePool.size(),
              static_cast<std::size_t>(PlayfieldAssembly::PoolCount));
}

TEST(GameplayScene, StartsUpInOrderAndAClickStartsARound) {
    GameplayHarness play;
    Gameplay& g = play.g();
    // Built: nothing has read the save yet.
    EXPECT_FALSE(g.progress->initiated());
    EXPECT_TRUE(g.playfield.pool->catchablePool.empty());
    EXPECT_FALSE(g.ui.screens->requestedScene().has_value());
    EXPECT_FALSE(g.ui.screens->IsInGamePlay());

    // The first frame readies the store; the readers take it on the next.
    play.Frames(1);
    EXPECT_TRUE(g.progress->initiated());
    EXPECT_TRUE(std::filesystem::exists(Platform::FileStorage::PersistentDataPath() / "SaveData" /
                                        "mellopData.qorb"));
    play.Frames(1);
    EXPECT_EQ(g.playfield.pool->catchablePool.size(), static_cast<std::size_t>(PlayfieldAssembly::PoolCount));
    EXPECT_NE(g.music.manager->track(), nullptr);
    EXPECT_NE(GameManager::Theme(), nullptr);
    EXPECT_TRUE(g.session->GameActive);  // the session is set up, though no game runs yet

    // The saved theme is on show: the camera's colour, and the backdrop when the theme has one.
    const GameTheme& theme = *GameManager::Theme();
    EXPECT_EQ(g.camera->backgroundColor, theme.backgroundColor);
    EXPECT_EQ(g.manager->spawnedBG != nullptr, !theme.vectorBG.empty());

    // 0.1 s later the home screen: its start button, the menu music and the bowl's three minis.
    ASSERT_TRUE(play.ReachHome());
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Home);
    EXPECT_FALSE(g.ui.screens->IsInGamePlay());
    EXPECT_TRUE(MenuAudio::instance()->playing);
    EXPECT_EQ(g.playfield.catcher->filler->shownCount(), 3);
    EXPECT_EQ(play.CatchablesInUse(), 0);

    ASSERT_TRUE(play.Press("letsGoButton"));
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Gameplay);
    EXPECT_TRUE(g.ui.screens->IsInGamePlay());
    EXPECT_EQ(g.playfield.catcher->filler->shownCount(), 0);  // a new game empties the bowl
    // The round starts, its music plays and catchables fall.
    ASSERT_TRUE(play.RunUntil([&] { return play.CatchablesInUse() > 0; }, 5.0f));
    EXPECT_TRUE(g.music.manager->musicSource->isPlaying());
    EXPECT_EQ(g.session->level, 1);
    // The menu music fades out over its second.
    EXPECT_TRUE(play.RunUntil([] { return !MenuAudio::instance()->playing; }, 1.1f));
    // The start keys do nothing while a game is on.
    EXPECT_FALSE(g.ui.screens->MainButton());
}

TEST(GameplayScene, ATouchSensitivityChangedThroughTheStoreReachesTheCatcher) {
    GameplayHarness play;
    ASSERT_TRUE(play.ReachHome());
    Gameplay& g = play.g();
    ASSERT_EQ(g.playfield.catcher->settings,
              g.settings);  // the catcher reads its sensitivity here every frame
    EXPECT_EQ(g.settings->touchMultiplier, g.persistence.saveSystem->TouchMultiplier());
    ASSERT_TRUE(g.persistence.saveSystem->SetTouchMultiplier(2.0f));
    EXPECT_EQ(g.settings->touchMultiplier, 2.0f);
    // A refused value leaves the game as it was.
    EXPECT_FALSE(g.persistence.saveSystem->SetTouchMultiplier(-3.0f));
    EXPECT_EQ(g.settings->touchMultiplier, 2.0f);
}

TEST(GameplayScene, AnIdleFingerOnNormalEndsTheGameAtTheFirstDrop) {
    GameplayOptions options;
    options.difficulty = TrackDifficulty::Normal;
    GameplayHarness play(options);
    Gameplay& g = play.g();
    ASSERT_TRUE(play.ReachHome());
    int drops = 0;
    g.session->OnDrop.Add([&] { ++drops; });
    int gameOvers = 0;
    g.manager->OnGameOver.Add([&] { ++gameOvers; });

    ASSERT_TRUE(play.Press("letsGoButton"));
    ASSERT_TRUE(play.RunUntil([&] { return g.ui.screens->requestedScene() == UIScene::GameEnd; }, 60.0f));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(g.session->GameActive);
    EXPECT_EQ(g.session->energy, 0.0f);
    EXPECT_FALSE(g.session->completedSong);
    EXPECT_FALSE(g.ui.screens->IsInGamePlay());
    play.Frames(10);
    EXPECT_EQ(play.CatchablesInUse(), 0);  // every catchable ended its use with the game

    // The end screen's start button starts the next game.
    ASSERT_TRUE(play.Settle());
    ASSERT_TRUE(play.Press("letsGoButtonEndScreen"));
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Gameplay);
    ASSERT_TRUE(play.RunUntil([&] { return g.session->GameActive && g.session->energy > 0.0f; }, 2.0f));
}

TEST(GameplayScene, TheRoundRulesTakeTheDifficultyOfTheSongHeldAtStartUpAndAtASongChange) {
    // A save whose selected song is the second, on Normal, while the first (the scene's default)
    // is on Easy and the third on Hard.
    GameplayHarness play;
    Gameplay& g = play.g();
    const std::vector<TrackData>& songs = g.registry->gameData.tracks;
    ASSERT_GE(songs.size(), 3u);
    Save::PlayerSaveData save = SaveSystem::NewSave(g.registry->gameData);
    save.selectedSong = songs[1].assetName;
    const TrackDifficulty selected[] = {TrackDifficulty::Easy, TrackDifficulty::Normal,
                                        TrackDifficulty::Hard};
    for (std::size_t i = 0; i < 3; ++i) {
        Save::SongSaveData& entry = (*save.songSaveData)[i];
        ASSERT_EQ(entry.name, songs[i].assetName);
        entry.unlocked = entry.unlockedHard = true;
        entry.selected = selected[i];
    }
    ASSERT_TRUE(SaveManager::Save(save));

    ASSERT_TRUE(play.ReachHome());
    ASSERT_EQ(g.music.manager->track(), &songs[1]);
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Normal);
    EXPECT_EQ(g.music.manager->pitchList, songs[1].pitchList);

    // A drop costs what it costs on Normal.
    g.settings->startEnergy = 1.0f;
    std::optional<float> energyAfterDrop;
    g.session->OnEnergyChange.Add([&] {
        if (!energyAfterDrop && g.session->energy < 1.0f) {
            energyAfterDrop = g.session->energy;
        }
    });
    ASSERT_TRUE(play.Press("letsGoButton"));
    ASSERT_TRUE(play.RunUntil([&] { return energyAfterDrop.has_value(); }, 60.0f));
    EXPECT_FLOAT_EQ(*energyAfterDrop, 1.0f - g.settings->energyLossPerDrop);
    g.manager->GameOverFromPause();

    // The songs page takes another song: the rules take its difficulty.
    g.music.manager->SetTrack(songs[2]);
    g.manager->OnSongChange.Raise();
    EXPECT_EQ(GameManager::currentDifficulty, TrackDifficulty::Hard);
    EXPECT_EQ(g.music.manager->pitchList, songs[2].pitchListHard);
}

TEST(GameplayScene, TheRoundsSoundsAreTheBuiltContentsClips) {
    GameplayOptions options;
    options.difficulty = TrackDifficulty::Normal;
    GameplayHarness play(options);
    Gameplay& g = play.g();
    const AudioReferences& sounds = g.registry->audioReferences;
    for (const auto* group :
         {&sounds.loseSounds, &sounds.booSounds, &sounds.flipCatches, &sounds.jumpSounds}) {
        ASSERT_FALSE(group->empty());
        for (const auto& clip : *group) {
            EXPECT_NE(clip, nullptr);
        }
    }
    ASSERT_TRUE(play.StartGame());
    ASSERT_TRUE(play.RunUntil([&] { return g.ui.screens->requestedScene() == UIScene::GameEnd; }, 60.0f));
    // The drop splatted with the theme's sound and the game over played a lose sound.
    std::set<std::string> played;
    for (const auto& voice : AudioController::instance()->sources) {
        if (voice->clip() != nullptr) {
            played.insert(voice->clip()->name());
        }
    }
    const GameTheme& theme = *GameManager::Theme();
    const auto named = [&](const std::string& path) {
        return played.count(std::filesystem::path(path).filename().string()) > 0;
    };
    EXPECT_TRUE(std::any_of(theme.splatSounds.begin(), theme.splatSounds.end(), named));
    EXPECT_TRUE(std::any_of(sounds.loseSounds.begin(), sounds.loseSounds.end(),
                            [&](const auto& clip) { return played.count(clip->name()) > 0; }));
}

TEST(GameplayScene, ASongCaughtToItsLastNoteEndsAsCompletedAndSaysSo) {
    GameplayOptions options;
    options.song = "twinkle-twinkle";
    options.difficulty = TrackDifficulty::Easy;
    GameplayHarness play(options);
    Gameplay& g = play.g();
    ASSERT_TRUE(play.ReachHome());
    ASSERT_EQ(g.music.manager->track()->assetName, "twinkle-twinkle");
    // A catch window as wide as the world: every catchable is caught where the catcher stands.
    g.manager->catchRadius = 100.0f;
    int trackEnds = 0;
    int gameOvers = 0;
    int endScreens = 0;
    g.manager->OnTrackEnd.Add([&] { ++trackEnds; });
    g.manager->OnGameOver.Add([&] { ++gameOvers; });
    g.manager->OnShowEndScreen.Add([&] { ++endScreens; });

    ASSERT_TRUE(play.Press("letsGoButton"));
    const int rounds = static_cast<int>(g.music.manager->track()->pitchListEasy.size());
    ASSERT_TRUE(play.RunUntil([&] { return trackEnds > 0; }, 60.0f * static_cast<float>(rounds)));
    EXPECT_TRUE(g.session->completedSong);
    EXPECT_TRUE(g.session->perfectSong);
    EXPECT_EQ(g.ui.screens->requestedScene(), UIScene::Gameplay);  // the end screen comes 2 s later
    ASSERT_TRUE(play.RunUntil([&] { return g.ui.screens->requestedScene() == UIScene::GameEnd; }, 2.5f));
    EXPECT_EQ(trackEnds, 1);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(endScreens, 1);
    EXPECT_GT(g.session->score, 0);
    EXPECT_EQ(g.session->level, rounds + 1);
}

TEST(GameplayScene, AnUnknownScreenIsAProgrammingError) {
    GameplayHarness play;
    Gameplay& g = play.g();
    ASSERT_TRUE(play.ReachHome());
    EXPECT_THROW(g.ui.screens->SetScene(static_cast<UIScene>(UISceneCount)),
                 Platform::ArgumentOutOfRangeError);
}

TEST(GameplayScene, DrawsTheCatcherWhereItStandsOverTheThemeBackground) {
    auto graphics = Platform::Graphics::CreateOffscreen(540, 960);
    ASSERT_NE(graphics, nullptr);
    GameplayOptions options;
    options.theme = "Catchable20";  // a plain background: the camera's colour shows
    GameplayHarness play(options);
    play.scene.drawing().SetGraphics(graphics.get());
    ASSERT_TRUE(play.ReachHome());
    play.Frames(5);
    const Platform::RgbImage frame = play.scene.drawing().Capture();
    ASSERT_EQ(frame.width, 540);

    const GameTheme& theme = *GameManager::Theme();
    ASSERT_EQ(theme.assetName, "Catchable20");
    // View pixels of a world point on the off-screen view (540 x 960).
    const auto pixel = [&](Platform::Vector2 world) {
        const Platform::Vector3 screen = play.g().camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
    };
    const auto near = [](Platform::Color a, Platform::Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // High above the catcher, beside the prompt band: the theme's background colour.
    EXPECT_TRUE(near(pixel({-2.6f, 4.6f}), theme.backgroundColor));
    // The catcher's body sits over its catch point, just under the catch line.
    const Platform::Vector3 catchPoint = play.g().playfield.area->CatchFromCenter();
    const Platform::Vector3 root = play.g().playfield.catcher->transform().position();
    EXPECT_NEAR(root.x, 0.0f, 1e-4f);
    EXPECT_FALSE(near(pixel({root.x, catchPoint.y - 0.4f}), theme.backgroundColor));
    // Beside it, at the same height, the background again.
    EXPECT_TRUE(near(pixel({root.x + 1.8f, catchPoint.y - 0.4f}), theme.backgroundColor));
    play.scene.drawing().SetGraphics(nullptr);
}

}  // namespace
}  // namespace Mellop::Core::Testing
