#pragma once
// The screen controller's side for the keyboard and the game controller: the desktop conventions
// (Back, MainButton, the page keys) and the focus that the arrows move about the screen shown.
//
// - Back (Escape, the pad's B) pauses a round in play, resumes from the pause overlay, leaves a
//   page by its back button's way, goes home from the end screen, and on Home asks before it
//   quits.
// - MainButton presses the screen's main button: the start button on Home and on the end screen,
//   resume on the pause overlay, quit in the quit question, the tap button on the calibration
//   page.
// - Press (Return, Space, the pad's A) is MainButton while the focus is on the main button (or
//   not shown); on any other button the player moved to, it presses that one.
// - Move (the arrows, the d-pad) moves the focus in reading order, wrapping; the first move only
//   shows it, on the main button of the screen (or overlay) on top.
// - PageStep and PageScroll (Left/Right on the songs and themes pages, Page Up/Down, the wheel)
//   move through the page shown.
// None of them does anything while a transition runs (Back's pause excepted), while the cloud
// cover is on, or (MainButton, Move, Press) during play. While an overlay is open (`overlays`)
// they act on it alone.
#include <optional>

#include "core/UIScene.h"

namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

class ScreenOverlay;
class UiManager;

class ScreenKeys {
public:
    explicit ScreenKeys(UiManager& ui) : ui_(ui) {}

    // True when something happened. `pressedAt`: when the key went down, seconds of
    // realtimeSinceStartup (none: now), for the calibration page's tap.
    bool Back();
    bool MainButton(std::optional<double> pressedAt = std::nullopt);
    bool Press(std::optional<double> pressedAt = std::nullopt);
    bool Move(int steps);
    bool PageStep(int steps);
    bool PageScroll(float notches);
    // The player left the window (focus lost, minimised, the controller pulled out): a round in
    // play pauses behind the pause overlay and stays paused until the player resumes.
    void PlayerLeft();

    // A round is in play, not paused: the keys steer the catcher, not the menus.
    bool inPlay() const;
    // The main button of what is on top: the open overlay's, the quit question's, the pause
    // overlay's or the current screen's; null when it names none.
    Platform::RectTransform* MainElement() const;
    // The overlay on top, if one is open.
    ScreenOverlay* openOverlay() const;
    // Once a frame: a new screen or overlay on top puts the focus back on its main button.
    void Watch();

private:
    struct Context {
        const ScreenOverlay* overlay = nullptr;
        bool quit = false;
        bool paused = false;
        std::optional<UIScene> requested;
        bool operator==(const Context&) const = default;
    };
    Context Now() const;

    UiManager& ui_;
    Context context_;
};

}  // namespace Mellop::Core
