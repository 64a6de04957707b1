#pragma once
// The screen state machine: one of the seven full screens (UIScene) is current, and a screen
// request slides the current one out and the new one in (TransitionSequence), moves the camera to
// the screen's view, starts or stops the menu music and plays the screen sounds. Every screen
// change of the game goes through SetScene. Two more sliding screens are never current: the coin
// counter, shown once at start-up, and the pause overlay, slid over the gameplay screen while the
// game is paused (Pause and Resume never touch the current screen or `inTransition`).
//
// It is the round rules' ScreenController and the playfield's GameplayScreen (`inGamePlay`, the
// home-screen event).
//
// Guards the game relies on:
// - While a transition runs (`inTransition`) every screen request is dropped: no sound, no camera
//   change. RequestScene says whether a request was taken; the start buttons start a game only
//   then.
// - A value outside the enumeration is refused before anything changes.
// - After the song's end, the end screen follows 2 s of game time later. Home from the pause
//   overlay in that wait goes to the end screen at once (the song was completed), and any other
//   accepted request for Home or Gameplay cancels the wait, so the end screen never comes up over
//   Home or in the middle of the next game.
// - Home from the pause overlay while the gameplay screen still slides in is taken once it has
//   slid in; a resume before then keeps the round.
// - Only a round in play pauses: the gameplay screen is the one asked for last.
// - The quit question is answered once: while it slides away after Stay, Stay, Quit and the keys
//   do nothing more to it.
//
// The keys and the game controller reach it through the desktop controls; their conventions and
// the focus are its part ScreenKeys (`keys()`).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ScreenController.h"
#include "core/TrackDifficulty.h"
#include "core/UIScene.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "playfield/GameplayScreen.h"
#include "ui/ScreenKeys.h"

namespace Mellop::Platform {
class CameraView;
class Image;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class CoinInventory;
class GameManager;
class RewardedAdvert;
class ScreenOverlay;
class GameSession;
class LetsGoButton;
class MenuPage;
class MusicManager;
class ProgressStore;
class TransitionCanvas;
class UiScreen;

class UiManager : public Platform::Component,
                  public ScreenController,
                  public GameplayScreen,
                  public Platform::SingleInstance<UiManager> {
public:
    // Game seconds from the store's readiness to the coin counter and the home screen.
    static constexpr float StartDelay = 0.1f;
    // Coins that a watched (or failed) advert pays.
    static constexpr int AdCoins = 200;

    // Class-wide, cleared when the manager wakes: a transition is running; the gameplay screen was
    // the last screen asked for (the touch input follows the finger only then).
    static inline bool inTransition = false;
    static inline bool inGamePlay = false;

    // The screens, the views and the buttons, wired when the scene is built (not owned).
    UiScreen* gameplayCanvas = nullptr;
    UiScreen* coinCanvas = nullptr;
    UiScreen* homeCanvas = nullptr;
    UiScreen* gameEndCanvas = nullptr;
    UiScreen* pauseCanvas = nullptr;
    UiScreen* themesCanvas = nullptr;
    UiScreen* songsCanvas = nullptr;
    UiScreen* settingsCanvas = nullptr;
    UiScreen* audioSyncSetup = nullptr;
    Platform::CameraView* gameplayCam = nullptr;
    Platform::CameraView* gameEndCam = nullptr;
    Platform::CameraView* homeCam = nullptr;
    Platform::CameraView* uiCam = nullptr;
    UiScreen* currentScreen = nullptr;  // none until the first transition ends
    LetsGoButton* letsGoButton = nullptr;
    LetsGoButton* letsGoButtonEndScreen = nullptr;
    Platform::Image* pauseBG = nullptr;
    Platform::Event<bool> OnHomeScreenShow;
    // Each screen request taken, once the screen controller has acted on it.
    Platform::Event<UIScene> OnSceneRequested;
    bool presentScreenOpen = false;
    // Leaves a practice run back to where it came from, true when one ran (the practice mode);
    // home from the pause overlay asks it first. None: no practice.
    std::function<bool()> leavePractice;

    // The rest of the game it drives, wired when the scene is built.
    GameManager* manager = nullptr;
    const GameSession* session = nullptr;
    MusicManager* music = nullptr;
    const ProgressStore* progress = nullptr;
    CoinInventory* inventory = nullptr;
    const AudioReferences* sounds = nullptr;  // none: silent
    const TransitionCanvas* cloudCover = nullptr;
    // The menu pages, made ready when their screens are asked for (none: the screen alone).
    MenuPage* themePageManager = nullptr;
    MenuPage* songsPageManager = nullptr;
    MenuPage* settingsPage = nullptr;
    // The desktop's question before it quits (not one of the seven screens); none: Back on Home
    // does nothing.
    UiScreen* quitCanvas = nullptr;
    // What quitting does (the desktop controls give it); none: the quit question cannot quit.
    std::function<void()> quitGame;
    // The start-up also waits for this, when given: whatever covers the game at start (the splash)
    // has let it through, so that the home screen slides in where the player sees it.
    std::function<bool()> startWhen;
    // Opens an address in the system browser; the store and social addresses (empty: the link is
    // not offered and its handler logs so).
    std::function<void(const std::string&)> openLink;
    std::string moreGamesIosAddress;
    std::string moreGamesAndroidAddress;
    std::string socialAddress;
    // The rewarded advert of the pages' advert buttons; none: they only log.
    RewardedAdvert* advert = nullptr;
    // Opens the leaderboard page of the loaded song at a difficulty (none: its selected one); none:
    // the leaderboard buttons only log.
    std::function<void(std::optional<TrackDifficulty>)> showLeaderboard;
    // What may show over the screens (the end screen's celebrations, offers and present, an
    // advert, the leaderboard page), the one built last on top: while one is open, Back and
    // MainButton go to it (ScreenOverlay) and never to the screen underneath.
    std::vector<ScreenOverlay*> overlays;
    // The calibration page's own opening and closing (its OpenPage and OnClosePage, which goes on
    // to the settings); none: the page opens as it is and closes straight to the settings.
    std::function<void()> openAudioSync;
    std::function<void()> closeAudioSync;
    // The calibration page's tap button, pressed at a time (seconds of realtimeSinceStartup); none:
    // the main keys do nothing there.
    std::function<void(double)> tapAudioSync;

    // A screen request (see the guards above); true when it was taken.
    bool RequestScene(UIScene uiScene);
    UiScreen* GetScreen(UIScene uiScene) const;
    Platform::Sequence TransitionSequence(UiScreen* newScene);
    // The last screen asked for and taken (it may still be sliding in); none before the first.
    std::optional<UIScene> requestedScene() const { return requested_; }
    // The scene of the current screen, the one that slid in last; none before the first.
    std::optional<UIScene> currentScene() const;
    bool pauseOverlayShown() const;
    bool quitAsked() const;
    // The home screen is current and its start button takes a press.
    bool waitingForStart() const;

    // The handlers of the screens' buttons.
    void OnHome();
    void OnHomeFromPause();
    void OnPause();
    void OnResume();
    void OnSettings();
    void OnThemes();
    void OnTracks();
    void SongsPageFromGameEnd();
    void ThemesPageFromGameEnd();
    void OnAudioSync();
    // The calibration page's close button and Back.
    void OnCloseAudioSync();
    // The end screen's leaderboard button: the board of the difficulty just played.
    void OnShowLeaderboard();
    // Home's leaderboard button: the loaded song's Normal board, whatever difficulty is selected.
    void OnShowHomeLeaderboard();
    void OnShare();
    void OnMoreGames();
    void OnQuorbit();
    void OnAdForCoinsSongs();
    void OnAdForCoinsThemes();
    void OnGetCoinsFromAd();
    void OnAdFailed();
    void ShowPresentScreen();
    // The back button of the songs, themes and settings pages: the page's own way out, as Back.
    void OnPageBack() { Back(); }
    void OnQuitConfirmed();
    void OnQuitCancelled();

    // The desktop conventions (see ScreenKeys); true when something happened.
    bool Back() { return keys_.Back(); }
    bool MainButton(std::optional<double> pressedAt = std::nullopt) { return keys_.MainButton(pressedAt); }
    bool PageStep(int steps) { return keys_.PageStep(steps); }
    bool PageScroll(float notches) { return keys_.PageScroll(notches); }
    void PlayerLeft() { keys_.PlayerLeft(); }
    ScreenKeys& keys() { return keys_; }

    // ScreenController: RequestScene, for callers that need no answer. Outside the enumeration:
    // ArgumentOutOfRangeError("uiScene"), before anything changes.
    void SetScene(UIScene uiScene) override { RequestScene(uiScene); }
    // GameplayScreen.
    bool IsInGamePlay() const override { return inGamePlay; }
    Platform::Event<bool>& HomeScreenShown() override { return OnHomeScreenShow; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class ScreenKeys;

    Platform::Sequence StartUpSequence();
    void SetViews(Platform::CameraView* active);
    void PlayClip(bool open) const;
    void PlaySwoosh() const;
    bool coverOn() const;
    void OpenAddress(const std::string& address, const char* what);
    // The page of the screen asked for last (the songs, themes or settings page); none elsewhere.
    MenuPage* RequestedPage() const;

    std::optional<UIScene> requested_;
    // Home from the pause overlay came while the gameplay screen slid in (see OnHomeFromPause).
    bool homeAfterSlide_ = false;
    // The quit question shows and has not been answered yet.
    bool quitOpen_ = false;
    ScreenKeys keys_{*this};
};

}  // namespace Mellop::Core
