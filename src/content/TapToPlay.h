#pragma once
// The screen controller of the game until its screens exist: the game opens on the playfield,
// waits for a tap (or Space or Return), plays a game, and after the game over or the song's end
// says so and waits for the next tap, which starts the next game at once.
//
// It answers the round rules' screen requests (ScreenController) and the playfield's questions
// (GameplayScreen: whether a round is in play, and the home-screen event) as the real one will:
// start-up waits for the progression store, then 0.1 s of game time, then shows "home" (the menu
// music fades in and the catcher's bowl gets its three minis); a start shows the gameplay screen
// (menu music out, the finger steers the catcher) and starts the music manager's game; a request
// for the end screen takes the game out of play.
//
// The prompt is a UI canvas over the playfield: a line of text and a full-screen tap area, shown
// only while waiting for a start.
#include <cstdint>
#include <string>

#include "core/ProgressStore.h"
#include "core/ScreenController.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "playfield/GameplayScreen.h"

namespace Mellop::Platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class GameSession;
class MusicManager;

class TapToPlay : public Platform::Component,
                  public ScreenController,
                  public GameplayScreen,
                  public Platform::SingleInstance<TapToPlay> {
public:
    enum class State : std::int32_t {
        Starting,  // waiting for the save and the start delay
        Home,      // the game has opened; waiting for the first start
        Playing,   // a game is on (also the 2 s between the song's end and its end screen)
        GameEnd,   // a game has ended; waiting for the next start
        Paused,    // a game is on but paused, because the player left the window; waiting for a tap
    };

    // The prompts (terms of the translation tables).
    static constexpr const char* TapToPlayTerm = "Tap to play";
    static constexpr const char* GameOverTerm = "Game over — tap to play again";
    static constexpr const char* SongCompleteTerm = "Song complete! — tap to play again";
    static constexpr const char* PausedTerm = "Paused — tap to resume";
    // Game seconds from the store's readiness to the home state.
    static constexpr float StartDelay = 0.1f;

    // Wired when the scene is built.
    MusicManager* music = nullptr;
    GameManager* manager = nullptr;  // pauses and resumes the round
    const GameSession* session = nullptr;
    const ProgressStore* saveSystem = nullptr;
    Platform::GameObject* promptCanvas = nullptr;  // shown while waiting for a start
    Platform::TextLabel* prompt = nullptr;
    Platform::Button* tapArea = nullptr;

    bool inGamePlay = false;
    Platform::Event<bool> OnHomeScreenShow;

    // A tap, Space or Return: starts a game when one is waited for, or resumes a paused one; false
    // (nothing happens) otherwise.
    bool RequestStart();
    // The player has left the window (it lost the focus or was minimised): a round in play pauses,
    // and stays paused, its music too, until the player taps to resume. Elsewhere nothing happens.
    void PlayerLeft();
    State state() const { return state_; }
    bool waitingForStart() const { return state_ == State::Home || state_ == State::GameEnd; }
    // The prompt's term while one shows, else empty.
    const std::string& promptTerm() const { return promptTerm_; }

    // ScreenController: Gameplay puts the game in play, GameEnd ends it, Home (and the menu pages,
    // which do not exist yet) show home. Outside the enumeration: ArgumentOutOfRangeError("uiScene").
    void SetScene(UIScene uiScene) override;
    // GameplayScreen.
    bool IsInGamePlay() const override { return inGamePlay; }
    Platform::Event<bool>& HomeScreenShown() override { return OnHomeScreenShow; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence StartUpSequence();
    void ShowPrompt(const char* term);
    void HidePrompt();

    State state_ = State::Starting;
    std::string promptTerm_;
    Platform::ListenerId clickListener_ = 0;
};

}  // namespace Mellop::Core
