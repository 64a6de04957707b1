#pragma once
// The authored layout of every screen the screen controller slides: where each element stands,
// which way it leaves, its art and its words (terms of the translation tables), and which handler
// each button calls. Object names are the ones scripts and tests press: the start buttons are
// `letsGoButton` and `letsGoButtonEndScreen`, the overlays `pauseCanvas` and `quitCanvas`.
//
// Sorting orders: the full screens over the playfield, the pages over those, the coin counter over
// the pages, the pause overlay and the quit question over everything but the cloud cover.
#include <functional>

#include "ui/ScreenParts.h"

namespace Mellop::Platform {
class GameObject;
class Image;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class LetsGoButton;
class MusicManager;
class TransitionCanvas;
class UiManager;

class ScreenLayouts {
public:
    static constexpr int ScreenOrder = 10;
    static constexpr int PageOrder = 20;
    static constexpr int CoinOrder = 30;
    static constexpr int PauseOrder = 40;
    static constexpr int QuitOrder = 45;
    static constexpr int CloudOrder = 900;  // under the start-up splash only
    // The end screen's title, on the top of its plate; the song-complete caption takes its place.
    static constexpr Platform::Vector2 EndTitlePlace{0.0f, 655.0f};
    static constexpr Platform::Vector2 EndTitleSize{900.0f, 120.0f};
    // Full screens leave the whole screen; the coin counter only its top edge.
    static constexpr float FullSlide = 1300.0f;

    // The terms on the screens (the translation tables hold them in every language).
    static constexpr const char* PlayTerm = "Play";
    static constexpr const char* PlayAgainTerm = "Play again";
    static constexpr const char* GameOverTerm = "Game Over";
    static constexpr const char* SongCompleteTerm = "Song Complete";
    static constexpr const char* PausedTerm = "Paused";
    static constexpr const char* ResumeTerm = "Resume";
    static constexpr const char* SongsTerm = "Songs";
    static constexpr const char* ThemesTerm = "Themes";
    static constexpr const char* SettingsTerm = "Settings";
    static constexpr const char* AudioSyncTerm = "Audio Sync";
    static constexpr const char* QuitQuestionTerm = "Quit the game?";
    static constexpr const char* QuitTerm = "Quit";
    static constexpr const char* StayTerm = "Stay";
    static constexpr const char* HintTerm = "Drag to move, lift to flip";

    // Puts the coin counter's plate, coin and balance on its canvas, given the parts the screens
    // are built of; the canvas is finished after it.
    using CoinCounter = std::function<void(ScreenParts& parts, UiScreen& canvas)>;

    ScreenLayouts(ScreenParts& parts, UiManager& ui, MusicManager& music, Platform::GameObject& root)
        : parts_(parts), ui_(ui), music_(music), root_(root) {}

    // The home screen; its start button becomes the manager's letsGoButton.
    // Home, with the band (hidden) and the label of the notice that the save could not be read.
    UiScreen& Home(Platform::GameObject*& saveNotice, Platform::TextLabel*& saveNoticeText);
    // The gameplay screen; `hint` gets the first-game hint's label.
    UiScreen& Gameplay(Platform::TextLabel*& hint);
    // The end screen; `title` gets its title, which says how the game ended.
    UiScreen& GameEnd(Platform::TextLabel*& title);
    // The pause overlay; its background becomes the manager's pauseBG.
    // A page of the menus: its frame, its title and its back button (which calls `back`).
    UiScreen& Page(const std::string& name, const char* titleTerm, const std::string& backName,
                   void (UiManager::*back)());
    UiScreen& Settings();
    UiScreen& Pause();
    // The desktop's question before it quits.
    UiScreen& Quit();
    // The coin counter's canvas, with what `counter` puts on it (empty: nothing).
    UiScreen& Coins(const CoinCounter& counter);
    TransitionCanvas& Clouds();

private:
    std::function<void()> Call(void (UiManager::*handler)());
    // A start button on a screen, wired to the manager and the music.
    LetsGoButton& StartButton(UiScreen& screen, const std::string& name, const SpriteRef& icon,
                              const char* caption);

    ScreenParts& parts_;
    UiManager& ui_;
    MusicManager& music_;
    Platform::GameObject& root_;
};

}  // namespace Mellop::Core
