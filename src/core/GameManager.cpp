#include "core/GameManager.h"

#include <algorithm>
#include <string>

#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {
constexpr int PlayfieldFrameRate = 60;
// Lane i (-2 to 2) sits at WorldWidth x 0.5 x 0.25 x i: a quarter of the half-width per lane.
constexpr float LaneSpacing = 0.5f * 0.25f;
}  // namespace

const GameTheme* GameManager::Theme() {
    const GameManager* manager = instance();
    return manager != nullptr ? manager->gameTheme : nullptr;
}

void GameManager::Awake() {
    RegisterInstance(this);
    ApplySceneThings();
    // The song the game holds changed (the music manager took the saved one, the player chose
    // another): the round rules take that song's difficulty.
    OnSongChange.Add([this] {
        if (saveSystem != nullptr && saveSystem->initiated()) {
            OnSongDataUpdated();
        }
    });
}

void GameManager::Start() {
    StartSequence(SetUpSequence());
}

void GameManager::OnDestroy() {
    if (saveSystem != nullptr && songDataListener_ != 0) {
        saveSystem->OnSongDataUpdated().Remove(songDataListener_);
    }
}

Platform::Sequence GameManager::SetUpSequence() {
    while (!saveSystem->initiated()) {
        co_await Platform::NextFrame{};
    }
    TakeSavedDifficulty();

    const std::vector<GameTheme>& themes = MasterManager::GameData().themes;
    const int selectedTheme = saveSystem->SelectedTheme();
    if (selectedTheme >= 0 && selectedTheme < static_cast<int>(themes.size())) {
        gameTheme = &themes[static_cast<std::size_t>(selectedTheme)];
    } else if (!themes.empty()) {
        // A save from a build with more themes, or a damaged one: show the first theme for now and
        // leave the saved choice alone.
        Platform::Log::Error("Saved theme " + std::to_string(selectedTheme) +
                             " is not a theme; showing the first");
        gameTheme = &themes.front();
    }
    if (gameTheme != nullptr) {
        ApplyTheme(*gameTheme);
    }

    songDataListener_ = saveSystem->OnSongDataUpdated().Add([this] { OnSongDataUpdated(); });

    const float worldWidth = gameArea->WorldWidth();
    for (int i = -2; i <= 2; ++i) {
        channelPositions[static_cast<std::size_t>(i + 2)] = worldWidth * LaneSpacing * static_cast<float>(i);
    }
    time().SetTargetFrameRate(PlayfieldFrameRate);
    pooledCatchables->SetUpPool();
    session->InitSession();
}

void GameManager::OnSongDataUpdated() {
    if (TakeSavedDifficulty()) {
        Platform::Log::Info("currentDifficulty: " +
                            std::string(TrackDifficultyNames[static_cast<std::size_t>(currentDifficulty)]));
    }
}

bool GameManager::TakeSavedDifficulty() {
    const std::optional<TrackDifficulty> selected = saveSystem->CurrentSongSelectedDifficulty();
    if (!selected) {
        return false;
    }
    const auto value = static_cast<int>(*selected);
    if (value < 0 || value >= TrackDifficultyCount) {
        // A damaged save: play on at the difficulty in force rather than stop the game.
        Platform::Log::Error("Saved difficulty " + std::to_string(value) + " is not a difficulty");
        return false;
    }
    currentDifficulty = *selected;
    return true;
}

void GameManager::DoNote(float lookAheadTime, int track, bool isLastNote, bool isLastNoteInSong,
                         float startTime) {
    PooledCatchable* catchable = pooledCatchables->GetFromPool();
    if (catchable == nullptr) {
        return;  // the ring is full: this note drops nothing, and the pattern does not advance
    }
    const Platform::Vector3 drop = gameArea->DropFromCenter();
    // Coins take any lane but the rightmost: [-2, 2) excludes +2.
    const int offset = track == 0 ? dropPatterns->GetDropX() : Platform::Random::Range(-2, 2);
    // Read after GetDropX, which may already have drawn the next sequence's mirror flag.
    const int lane = session->flipSequence ? -offset : offset;
    const float x = LaneX(lane);
    const Platform::Vector3 catchLine = gameArea->CatchFromCenter();
    catchable->Show();
    catchable->Init({x, drop.y, drop.z}, {x, catchLine.y, drop.z}, lookAheadTime, isLastNote,
                    isLastNoteInSong, startTime);
    if (track >= 1) {
        catchable->SetAsCoin(true);
    }
}

float GameManager::LaneX(int lane) const {
    const float laneX = Platform::At(channelPositions, lane + 2, "channelPositions");
    const float width =
        std::clamp(settings->startWidthMultiplier +
                       settings->widthIncreasePerLoop * static_cast<float>(music->RulesRound()),
                   0.0f, 1.0f);
    return laneX * width;
}

GameManager::CatchResult GameManager::CheckForCatch(float catchableX, float catchableRadius, bool isCoin) {
    const bool inFlip = session->inFlip;
    float width = inFlip ? flipCatchRadius : catchRadius;
    if (currentDifficulty == TrackDifficulty::Easy) {
        width *= easyCatchRadiusMultiplier;
    }
    const float half = width * 0.5f;
    const float left = catchPos.x - half;
    const float right = catchPos.x + half;

    CatchResult result;
    result.caught = left <= catchableX && catchableX <= right;
    result.hitEdge = catchableX + catchableRadius >= left && catchableX - catchableRadius <= right;
    if (inFlip) {
        // A flipping catcher catches nothing: what touches it bounces off (a dink).
        result.caught = false;
        sounds->PlayFlipCatch();
    }
    if (result.caught) {
        OnCatch.Raise();
        if (isCoin) {
            OnCatchCoin.Raise();
        }
    } else if (result.hitEdge && !inFlip) {
        OnHitEdge.Raise(catchPos.x < catchableX ? 1 : -1);
    }
    return result;
}

void GameManager::Death() {
    OnDeath.Raise();
    OnRestart.Raise();
}

void GameManager::GameOver() {
    if (!session->GameActive) {
        return;  // the round has already ended (the song's last catchable emptied the bar as it landed)
    }
    session->GameActive = false;
    OnGameOver.Raise();
    OnShowEndScreen.Raise();
    screens->SetScene(UIScene::GameEnd);
    sounds->PlayLose();
    dropPatterns->Init();
}

void GameManager::GameOverFromPause() {
    dropPatterns->Init();
    session->GameActive = false;
    OnGameOver.Raise();
}

void GameManager::TrackEnd() {
    session->IncrementLevel();  // the last round counts as completed, and as perfect when it was
    // The listeners see the song completed: the end screen's awards are written now.
    session->GameActive = false;
    session->completedSong = true;
    OnTrackEnd.Raise();
    dropPatterns->Init();
    StopSequence(trackEnd_);
    trackEnd_ = StartSequence(TrackEndSequence());
}

bool GameManager::EndScreenPending() const {
    return IsRunning(trackEnd_);
}

void GameManager::ShowEndScreenNow() {
    if (!EndScreenPending()) {
        return;
    }
    StopSequence(trackEnd_);
    screens->SetScene(UIScene::GameEnd);
    OnShowEndScreen.Raise();
}

void GameManager::CancelEndScreen() {
    StopSequence(trackEnd_);
}

Platform::Sequence GameManager::TrackEndSequence() {
    co_await Platform::WaitForSeconds{TrackEndDelay};
    screens->SetScene(UIScene::GameEnd);
    OnShowEndScreen.Raise();
}

void GameManager::Pause() {
    IsPaused = true;
    OnPause.Raise();
    time().SetTimeScale(0.0f);
}

void GameManager::Resume() {
    IsPaused = false;
    OnResume.Raise();
    time().SetTimeScale(1.0f);
}

void GameManager::IncrementLoop() {
    OnLoopIncrement.Raise();
}

void GameManager::ChangeTheme(const GameTheme& newTheme) {
    StartSequence(ThemeChangeSequence(&newTheme));
}

Platform::Sequence GameManager::ThemeChangeSequence(const GameTheme* newTheme) {
    screenTransition->StartTransition();
    while (!screenTransition->IsCovered()) {
        co_await Platform::NextFrame{};
    }
    ApplyTheme(*newTheme);
}

void GameManager::ApplyTheme(const GameTheme& newTheme) {
    gameTheme = &newTheme;
    OnThemeChange.Raise();
    ApplySceneThings();
}

void GameManager::ApplySceneThings() {
    if (gameTheme == nullptr || scenery == nullptr) {
        return;
    }
    scenery->SetBackgroundColor(gameTheme->backgroundColor);
    if (spawnedBG != nullptr) {
        scene().Destroy(*spawnedBG);
        spawnedBG = nullptr;
    }
    if (!gameTheme->vectorBG.empty()) {
        spawnedBG = &scenery->SpawnBackground(gameTheme->vectorBG);
    }
}

}  // namespace Mellop::Core
