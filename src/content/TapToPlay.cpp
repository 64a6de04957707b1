/*
 * Runs the game's screen as a small state machine. The start-up sequence leads to Home,
 * RequestStart goes from Home or GameEnd into play, and SetScene does each of these switches along
 * with its prompt, menu music and home event. PlayerLeft and RequestStart form a pair around
 * Paused, outside SetScene, so that a pause neither restarts the game nor raises the home event.
 */
#include "content/TapToPlay.h"

#include "core/GameManager.h"

#include "audio/MenuAudio.h"
#include "core/GameSession.h"
#include "music/MusicManager.h"
#include "platform/Button.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Sequence.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void TapToPlay::Awake() {
    RegisterInstance(this);
    if (tapArea != nullptr) {
        clickListener_ = tapArea->OnClick.Add([this] { RequestStart(); });
    }
    HidePrompt();
}

void TapToPlay::Start() {
    StartSequence(StartUpSequence());
}

void TapToPlay::OnDestroy() {
    // Zero means that no listener was added.
    if (tapArea != nullptr && clickListener_ != 0) {
        tapArea->OnClick.Remove(clickListener_);
    }
}

Platform::Sequence TapToPlay::StartUpSequence() {
    while (!saveSystem->initiated()) {
        co_await Platform::NextFrame{};
    }
    co_await Platform::WaitForSeconds{StartDelay};
    SetScene(UIScene::Home);
}

bool TapToPlay::RequestStart() {
    // Checked first, because Paused does not count as waiting for a start. A tap during Starting
    // or Playing falls through to false.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        inGamePlay = true;
        HidePrompt();
        manager->Resume();
        return true;
    }
    if (!waitingForStart()) {
        return false;
    }
    if (state_ == State::GameEnd) {
        // Leaving the end screen stops what is left of the last game's music, as going home does.
        music->OnGameOver();
    }
    SetScene(UIScene::Gameplay);
    music->StartGame();
    return true;
}

void TapToPlay::PlayerLeft() {
    // The state alone is not enough: it stays Playing until another screen is requested, so the
    // session must also be active and not already paused.
    if (state_ != State::Playing || session == nullptr || !session->GameActive || GameManager::IsPaused) {
        return;
    }
    state_ = State::Paused;
    // The finger that comes back to tap does not steer the catcher.
    inGamePlay = false;
    manager->Pause();
    ShowPrompt(PausedTerm);
}

void TapToPlay::SetScene(UIScene uiScene) {
    // Cleared for every screen; only the Gameplay case sets it again.
    inGamePlay = false;
    switch (uiScene) {
        case UIScene::Gameplay:
            inGamePlay = true;
            state_ = State::Playing;
            HidePrompt();
            MenuAudio::StopMenu();
            OnHomeScreenShow.Raise(false);
            return;
        case UIScene::GameEnd:
            state_ = State::GameEnd;
            // Without a session the prompt falls back to the game over text.
            ShowPrompt(session != nullptr && session->completedSong ? SongCompleteTerm : GameOverTerm);
            return;
        case UIScene::Home:
        case UIScene::Themes:
        case UIScene::Songs:
        case UIScene::Settings:
        case UIScene::AudioSync:
            state_ = State::Home;
            ShowPrompt(TapToPlayTerm);
            MenuAudio::PlayMenu();
            OnHomeScreenShow.Raise(true);
            return;
    }
    // Reached only by a value outside the enumeration, with the state unchanged.
    throw Platform::ArgumentOutOfRangeError("uiScene", static_cast<long long>(uiScene));
}

void TapToPlay::ShowPrompt(const char* term) {
    promptTerm_ = term;
    if (prompt != nullptr) {
        prompt->SetText(Platform::Localization::Get(term));
    }
    if (promptCanvas != nullptr) {
        promptCanvas->SetActive(true);
    }
}

void TapToPlay::HidePrompt() {
    promptTerm_.clear();
    if (promptCanvas != nullptr) {
        promptCanvas->SetActive(false);
    }
}

}  // namespace Mellop::Core
