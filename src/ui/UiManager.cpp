/*
 * Moves the player between the seven screens and answers the menu buttons. Nearly every change
 * goes through RequestScene, which records the wanted screen at once, starts the slide and
 * switches music and camera view, while TransitionSequence hides the old screen before showing the
 * new one. Two notions of the present screen therefore exist: requested_ changes at the request,
 * currentScreen only when the slide has ended. Requests made while inTransition is set are
 * dropped, so callers that must not lose one check the flag themselves. The pause overlay and the
 * quit question lie outside this path and are shown and hidden directly.
 */
#include "ui/UiManager.h"

#include <stdexcept>

#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "core/AudioReferences.h"
#include "core/CoinInventory.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameTheme.h"
#include "core/ProgressStore.h"
#include "core/RewardedAdvert.h"
#include "music/MusicManager.h"
#include "platform/CameraView.h"
#include "platform/DeviceIdentity.h"
#include "platform/Errors.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Time.h"
#include "ui/LetsGoButton.h"
#include "ui/MenuPage.h"
#include "ui/ScreenOverlay.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {

// Fails at once when a required part is missing, so later methods use these pointers without
// checks. Parts left out of the test, such as the sounds, the inventory, the advert and the quit
// canvas, are optional and are checked where they are used.
void UiManager::Awake() {
    if (manager == nullptr || session == nullptr || music == nullptr || progress == nullptr ||
        letsGoButton == nullptr || letsGoButtonEndScreen == nullptr || pauseCanvas == nullptr ||
        coinCanvas == nullptr) {
        throw std::logic_error(
            "UiManager needs the round rules, the music, the store, its screens and buttons");
    }
    for (UIScene scene : {UIScene::Gameplay, UIScene::GameEnd, UIScene::Home, UIScene::Themes, UIScene::Songs,
                          UIScene::Settings, UIScene::AudioSync}) {
        if (GetScreen(scene) == nullptr) {
            throw std::logic_error("UiManager needs a screen for every UIScene");
        }
    }
    // Reached only after every check has passed, so an incomplete controller is not registered as
    // the instance.
    RegisterInstance(this);
    inTransition = false;
    inGamePlay = false;
}

void UiManager::Start() {
    StartSequence(StartUpSequence());
    scene().drawing().focus().SetPreferred([this] { return keys_.MainElement(); });
}

void UiManager::Update() {
    keys_.Watch();
}

void UiManager::OnDestroy() {
    // The callback set in Start captures this object, so it must be taken back before the object
    // goes.
    scene().drawing().focus().SetPreferred({});
}

// Brings up the first screen in a fixed order: the store has been read, the delay has passed, then
// startWhen, if set, agrees. The condition is asked again each frame until it returns true.
Platform::Sequence UiManager::StartUpSequence() {
    while (!progress->initiated()) {
        co_await Platform::NextFrame{};
    }
    co_await Platform::WaitForSeconds{StartDelay};
    while (startWhen && !startWhen()) {
        co_await Platform::NextFrame{};
    }
    // Only here: a later theme change leaves the pause overlay's colour as it is.
    if (pauseBG != nullptr && GameManager::Theme() != nullptr) {
        pauseBG->SetColor(GameManager::Theme()->pauseBgColor);
    }
    coinCanvas->StartShowing();
    RequestScene(UIScene::Home);
}

// Returns true when the change has begun and false when a slide is under way. The range test comes
// first, so a bad value throws even during a slide.
bool UiManager::RequestScene(UIScene uiScene) {
    const int value = static_cast<int>(uiScene);
    if (value < 0 || value >= UISceneCount) {
        throw Platform::ArgumentOutOfRangeError("uiScene", value);
    }
    // Nothing has been changed before this return: a dropped request leaves the requested screen,
    // views, music and listeners as they were.
    if (inTransition) {
        return false;
    }
    inGamePlay = false;
    // Must be set before the switch below, because RequestedPage reads it to find the page to
    // open.
    requested_ = uiScene;
    StartSequence(TransitionSequence(GetScreen(uiScene)));
    if (uiScene == UIScene::GameEnd) {
        letsGoButtonEndScreen->Activate();
    } else if (uiScene == UIScene::Home) {
        letsGoButton->Activate();
        MenuAudio::PlayMenu();
    }
    PlaySwoosh();
    // Lowers all the views first; the matching case then raises its own.
    SetViews(nullptr);
    switch (uiScene) {
        case UIScene::Gameplay:
            // Gameplay alone sets this back to true, so a request for another screen ends play as
            // far as this flag goes, even before the slide is done.
            inGamePlay = true;
            // An end screen still due from an earlier round must not appear over the new one; the
            // Home case cancels it for the same reason.
            manager->CancelEndScreen();
            MenuAudio::StopMenu();
            OnHomeScreenShow.Raise(false);
            SetViews(gameplayCam);
            break;
        case UIScene::GameEnd:
            SetViews(gameEndCam);
            break;
        case UIScene::Home:
            manager->CancelEndScreen();
            OnHomeScreenShow.Raise(true);
            SetViews(homeCam);
            break;
        case UIScene::Themes:
        case UIScene::Songs:
        case UIScene::Settings:
        case UIScene::AudioSync:
            SetViews(uiCam);
            // The settings page is made ready by OnSettings, before its request.
            if (MenuPage* page = RequestedPage(); page != nullptr && uiScene != UIScene::Settings) {
                // The audio sync page has no entry in RequestedPage, so it gets null here and is
                // opened by its callback further down.
                page->Open();
            }
            PlayClip(true);
            if (uiScene == UIScene::AudioSync && openAudioSync) {
                openAudioSync();
            }
            break;
    }
    // Raised last, so listeners find the requested screen, the views and the page already
    // switched.
    OnSceneRequested.Raise(uiScene);
    return true;
}

UiScreen* UiManager::GetScreen(UIScene uiScene) const {
    switch (uiScene) {
        case UIScene::Gameplay:
            return gameplayCanvas;
        case UIScene::GameEnd:
            return gameEndCanvas;
        case UIScene::Home:
            return homeCanvas;
        case UIScene::Themes:
            return themesCanvas;
        case UIScene::Songs:
            return songsCanvas;
        case UIScene::Settings:
            return settingsCanvas;
        case UIScene::AudioSync:
            return audioSyncSetup;
    }
    return nullptr;
}

// Runs the two slides one after the other. On the first request there is no current screen and
// only the showing runs. Until the new screen is fully in, currentScreen still names the old one,
// even though that has already slid away.
Platform::Sequence UiManager::TransitionSequence(UiScreen* newScene) {
    inTransition = true;
    if (currentScreen != nullptr) {
        co_await currentScreen->StartHiding();
    }
    co_await newScene->StartShowing();
    currentScreen = newScene;
    inTransition = false;
    if (homeAfterSlide_) {
        // Both flags are cleared before the call: with inTransition still set, OnHomeFromPause
        // would only postpone itself again.
        homeAfterSlide_ = false;
        OnHomeFromPause();
    }
}

// Finds the scene by comparing screen pointers, so it lags behind the request during a slide and
// is empty until the first screen has arrived.
std::optional<UIScene> UiManager::currentScene() const {
    for (int value = 0; value < UISceneCount; ++value) {
        const auto scene = static_cast<UIScene>(value);
        if (currentScreen != nullptr && GetScreen(scene) == currentScreen) {
            return scene;
        }
    }
    return std::nullopt;
}

bool UiManager::pauseOverlayShown() const {
    return pauseCanvas->canvasEnabled();
}

bool UiManager::quitAsked() const {
    return quitCanvas != nullptr && quitCanvas->canvasEnabled();
}

// True only when Home has finished sliding in, its start button can be pressed and no quit
// question covers it. The slide test is needed because requested_ already says Home while the
// screen is still moving.
bool UiManager::waitingForStart() const {
    return requested_ == UIScene::Home && !inTransition && letsGoButton->pressable() && !quitAsked();
}

void UiManager::OnHome() {
    RequestScene(UIScene::Home);
    music->OnGameOver();
}

// Leaves the paused round by the first way that applies: back out of a practice run, on to a
// result that is already due, or an ended round and Home. The round is resumed and the overlay
// sent away before the choice, whichever way is taken.
void UiManager::OnHomeFromPause() {
    if (inTransition) {
        // The gameplay screen is still sliding in, and would drop the request for home: the round
        // would end and leave the player on an empty, frozen screen. Home is taken once it has
        // slid in (a resume before then keeps the round).
        homeAfterSlide_ = true;
        return;
    }
    manager->Resume();
    pauseCanvas->StartHiding();
    // The callback is called once per leave; a false answer falls through to the ordinary endings.
    if (leavePractice && leavePractice()) {
        // A practice run goes back to where it came from.
    } else if (manager->EndScreenPending()) {
        // The song has ended: its result is due, and the end screen shows it.
        manager->ShowEndScreenNow();
    } else {
        manager->GameOverFromPause();
        RequestScene(UIScene::Home);
    }
    PlayClip(false);
}

void UiManager::OnPause() {
    // Only a round in play pauses: once it is over its screen slides away with the pause button
    // still on it, and an overlay shown then would follow the player to the next screen.
    if (requested_ != UIScene::Gameplay) {
        // Since the request is recorded at once, pausing already works while the gameplay screen
        // slides in, which is why leaving for home may have to wait.
        return;
    }
    manager->Pause();
    pauseCanvas->StartShowing();
    PlayClip(true);
}

void UiManager::OnResume() {
    // Withdraws a postponed return home; otherwise the round would end as soon as the slide did.
    homeAfterSlide_ = false;
    manager->Resume();
    pauseCanvas->StartHiding();
    PlayClip(false);
}

void UiManager::OnSettings() {
    if (settingsPage != nullptr) {
        settingsPage->Open();
    }
    RequestScene(UIScene::Settings);
}

void UiManager::OnThemes() {
    RequestScene(UIScene::Themes);
}

void UiManager::OnTracks() {
    RequestScene(UIScene::Songs);
}

void UiManager::SongsPageFromGameEnd() {
    RequestScene(UIScene::Songs);
    music->OnGameOver();
    // Only a request for Home starts the menu music, so a page reached straight from the end
    // screen has to start it itself.
    MenuAudio::PlayMenu();
}

void UiManager::ThemesPageFromGameEnd() {
    RequestScene(UIScene::Themes);
    music->OnGameOver();
    MenuAudio::PlayMenu();
}

void UiManager::OnAudioSync() {
    RequestScene(UIScene::AudioSync);
}

void UiManager::OnCloseAudioSync() {
    if (inTransition) {
        return;  // the request would be dropped: the page stays open
    }
    if (closeAudioSync) {
        closeAudioSync();
    } else {
        OnSettings();
    }
}

void UiManager::OnShowLeaderboard() {
    if (showLeaderboard) {
        // Passes no difficulty, where the Home button asks for Normal.
        showLeaderboard(std::nullopt);
    } else {
        Platform::Log::Info("Leaderboards are not available");
    }
}

void UiManager::OnShowHomeLeaderboard() {
    if (showLeaderboard) {
        showLeaderboard(TrackDifficulty::Normal);
    } else {
        Platform::Log::Info("Leaderboards are not available");
    }
}

void UiManager::OnShare() {
    Platform::Log::Info("On share");
}

void UiManager::OnMoreGames() {
    OpenAddress(Platform::DeviceIdentity::IsIos() ? moreGamesIosAddress : moreGamesAndroidAddress,
                "more games");
}

void UiManager::OnQuorbit() {
    OpenAddress(socialAddress, "the social page");
}

void UiManager::OnAdForCoinsSongs() {
    if (advert != nullptr) {
        advert->ShowAd(true);
    } else {
        Platform::Log::Info("Adverts are not available");
    }
}

void UiManager::OnAdForCoinsThemes() {
    OnAdForCoinsSongs();
}

void UiManager::OnGetCoinsFromAd() {
    if (inventory != nullptr) {
        inventory->IncrementCoins(AdCoins);
    }
}

void UiManager::OnAdFailed() {
    OnGetCoinsFromAd();
}

void UiManager::ShowPresentScreen() {
    presentScreenOpen = true;
}

// Acts only while the question is open and a quit handler exists; without a handler the question
// stays open. The flag is cleared before the call, so a second confirmation does nothing.
void UiManager::OnQuitConfirmed() {
    if (quitOpen_ && quitGame) {
        quitOpen_ = false;
        quitGame();
    }
}

void UiManager::OnQuitCancelled() {
    // Answered once: a second Stay would start the slide away again from the question's place.
    if (quitOpen_) {
        quitOpen_ = false;
        quitCanvas->StartHiding();
        PlayClip(false);
    }
}

// Counts the slides in and out as well as the full cover, so it is wider than the cover's own
// IsCovered.
bool UiManager::coverOn() const {
    return cloudCover != nullptr && cloudCover->state != TransitionCanvas::TransitionState::Idle;
}

// Gives the chosen view priority 1 and the others 0; with null no view matches and all drop to 0.
// Views that were not wired are skipped.
void UiManager::SetViews(Platform::CameraView* active) {
    for (Platform::CameraView* view : {homeCam, gameEndCam, gameplayCam, uiCam}) {
        if (view != nullptr) {
            view->SetPriority(view == active ? 1 : 0);
        }
    }
}

void UiManager::PlayClip(bool open) const {
    if (sounds == nullptr) {
        return;
    }
    const Platform::AudioClipPtr& clip = open ? sounds->openScreen : sounds->closeScreen;
    if (clip != nullptr) {
        AudioController::PlayClip(clip);
    }
}

void UiManager::PlaySwoosh() const {
    if (sounds != nullptr && !sounds->swooshClips.empty()) {
        AudioController::PlayClip(sounds->GetSwoosh());
    }
}

// Maps the last requested scene to its page object. The result is null before the first request,
// for scenes without a page, and for a page that was not wired, so callers must test it.
MenuPage* UiManager::RequestedPage() const {
    if (!requested_) {
        return nullptr;
    }
    switch (*requested_) {
        case UIScene::Themes:
            return themePageManager;
        case UIScene::Songs:
            return songsPageManager;
        case UIScene::Settings:
            return settingsPage;
        default:
            return nullptr;
    }
}

// The second argument only completes the log line written when there is no address or no way to
// open one.
void UiManager::OpenAddress(const std::string& address, const char* what) {
    if (address.empty() || !openLink) {
        Platform::Log::Info(std::string("No address for ") + what);
        return;
    }
    openLink(address);
}

}  // namespace Mellop::Core
