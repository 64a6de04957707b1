#pragma once
// The round controller of the gameplay scene. It turns scheduled notes into falling catchables in
// five lanes, decides whether the catcher has a catchable, ends the round (game over or completed
// song), pauses and resumes, applies the visual theme, and carries the events through which the
// rest of the game learns what happened in a round.
//
// It has no per-frame work of its own: the music manager calls DoNote, the catchables call
// CheckForCatch, Death and TrackEnd, the catcher calls SetCatchPos every frame, the screen
// controller calls Pause, Resume and GameOverFromPause, and the session calls GameOver.
//
// Positions are world units; the lanes sit at -1/4, -1/8, 0, +1/8 and +1/4 of the world width and
// are narrowed by the round's width factor (0.5, 0.75, 1.0 with the default tuning).
#include <array>

#include "core/CatchablePool.h"
#include "core/CoinInventory.h"
#include "core/DropLanes.h"
#include "core/GameTheme.h"
#include "core/MusicClock.h"
#include "core/PlayfieldArea.h"
#include "core/PooledCatchable.h"
#include "core/ProgressStore.h"
#include "core/RoundSounds.h"
#include "core/ScreenController.h"
#include "core/ScreenTransition.h"
#include "core/ThemeScenery.h"
#include "core/TrackDifficulty.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class GameSession;
class GameSettings;

class GameManager : public Platform::Component, public Platform::SingleInstance<GameManager> {
public:
    // True between Pause and Resume; the music manager, the catcher and its flip stand still.
    static inline bool IsPaused = false;
    // The difficulty in force for the round rules: the saved one of the song the music holds, taken
    // at start-up, at every song change (OnSongChange) and whenever the save's song data changes;
    // Easy until a save record says otherwise.
    static inline TrackDifficulty currentDifficulty = TrackDifficulty::Easy;
    // The theme in force (the instance's gameTheme); nullptr without an instance or a theme.
    static const GameTheme* Theme();

    struct CatchResult {
        bool caught = false;
        bool hitEdge = false;  // the catchable's circle touches the catch window: a rim hit
    };

    // Authored tuning (world units).
    float catchRadius = 0.1f;  // full width of the catch window
    float easyCatchRadiusMultiplier = 1.2f;
    float flipCatchRadius = 1.3f;  // full width of the window during a flip

    const GameTheme* gameTheme = nullptr;  // replaced at start-up by the saved theme
    Platform::Vector2 catchPos;
    CoinInventory* playerInventory = nullptr;
    // x of the five lanes at full spread, index 0 = LL to 4 = RR; filled at start-up.
    std::array<float, 5> channelPositions{};
    Platform::GameObject* spawnedBG = nullptr;
    bool showSongGift = false;  // a one-time song gift is pending (end screen -> songs page)

    Platform::Event<> OnCatch;
    Platform::Event<> OnCatchCoin;
    Platform::Event<int> OnHitEdge;  // +1 when the catchable is right of the catch point, else -1
    Platform::Event<> OnLoopIncrement;
    Platform::Event<> OnNewGame;
    Platform::Event<> OnDeath;
    Platform::Event<> OnRestart;
    Platform::Event<> OnGameOver;
    Platform::Event<> OnShowEndScreen;
    Platform::Event<> OnTrackEnd;
    Platform::Event<> OnPause;
    Platform::Event<> OnResume;
    Platform::Event<> OnThemeChange;
    Platform::Event<> OnSongChange;  // the song the music holds changed (start-up, songs page)

    // Wired when the scene is built, before Awake.
    GameSession* session = nullptr;
    GameSettings* settings = nullptr;
    DropLanes* dropPatterns = nullptr;
    CatchablePool* pooledCatchables = nullptr;
    PlayfieldArea* gameArea = nullptr;
    MusicClock* music = nullptr;
    ScreenController* screens = nullptr;
    ScreenTransition* screenTransition = nullptr;
    RoundSounds* sounds = nullptr;
    ThemeScenery* scenery = nullptr;  // the camera background and the theme's backdrop
    ProgressStore* saveSystem = nullptr;

    // Spawns the catchable of one note of note track `track` (0 = main, higher = coin tracks). Its
    // flight sets off at `startTime` and lands `lookAheadTime` later (song time, seconds): a start
    // already passed puts it part-way along its curve.
    void DoNote(float lookAheadTime, int track, bool isLastNote, bool isLastNoteInSong, float startTime);
    // Asked by a catchable as it reaches the catch line.
    CatchResult CheckForCatch(float catchableX, float catchableRadius, bool isCoin);
    void SetCatchPos(Platform::Vector2 position) { catchPos = position; }
    // The x where a note of lane `lane` (-2 to 2) falls in the round now: its place at full spread
    // narrowed by the round's width factor.
    float LaneX(int lane) const;
    // A note catchable hit the floor.
    void Death();
    // Energy ran out. Nothing happens when the round has already ended.
    void GameOver();
    // The player left the round from the pause screen.
    void GameOverFromPause();
    // The last catchable of the song finished its use. The end screen follows TrackEndDelay later.
    void TrackEnd();
    // Whether a completed song's end screen is still to come (the TrackEndDelay wait runs).
    bool EndScreenPending() const;
    // Brings a pending end screen up now (the player left the pause overlay for home after the
    // song's end: the song was completed); nothing when none is pending.
    void ShowEndScreenNow();
    // Drops a pending end screen (a new game or home was asked for in the wait).
    void CancelEndScreen();
    void Pause();
    void Resume();
    void IncrementLoop();
    // Applies the theme behind a screen transition (the theme changes while the screen is covered).
    void ChangeTheme(const GameTheme& newTheme);
    void ApplyTheme(const GameTheme& newTheme);
    void OnSongDataUpdated();

    // Seconds of game time between a completed song and the end screen.
    static constexpr float TrackEndDelay = 2.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence SetUpSequence();
    Platform::Sequence TrackEndSequence();
    Platform::Sequence ThemeChangeSequence(const GameTheme* newTheme);
    void ApplySceneThings();
    // currentDifficulty = the current song's saved difficulty, when it has a valid one.
    bool TakeSavedDifficulty();

    Platform::ListenerId songDataListener_ = 0;
    Platform::SequenceHandle trackEnd_;
};

}  // namespace Mellop::Core
