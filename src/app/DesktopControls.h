#pragma once
// What the desktop program does with the keyboard and the window's focus, the same for the window
// and for a scripted run, so that a script's `key Space` is the window's Space.
//
// - Escape is the screen controller's Back: it pauses a round, resumes from the pause overlay,
//   leaves a page, and on the home screen asks before it quits (the question's Quit quits, through
//   the quit action the program gives: the window closes, a script stops).
// - Space and Return press the screen's main button (the start button, resume, the question's
//   Quit, the calibration page's tap button: a tap timed to when the key went down); during play
//   they do nothing.
// - While an overlay shows over the screen (the end screen's celebrations and offers, the present,
//   an advert, the leaderboard page), these keys answer the overlay alone (ui/ScreenOverlay.h).
// - On the menu pages the arrow keys (and Page Up, Page Down) move through the page: Down and
//   Right a screenful down the songs or to the next theme, Up and Left back; the mouse wheel
//   scrolls the songs a song a notch and turns the themes a theme a notch. Other keys do nothing
//   here (F11 is the window's own).
// - Focus changes arrive here from the window's events (or a script's `focus lost`): losing the
//   focus (or being minimised) pauses a round in play behind the pause overlay; regaining it
//   leaves the round paused until the player resumes.
#include <functional>
#include <optional>
#include <string_view>

namespace Mellop::Core {

class UiManager;

class DesktopControls {
public:
    // The keys, by SDL's names.
    static constexpr std::string_view MainKeys[] = {"Space", "Return"};
    static constexpr std::string_view BackKey = "Escape";

    // `screens` gives the screen controller once the gameplay scene is loaded (null before: the
    // keys wait for it); quit is what quitting does.
    DesktopControls(std::function<UiManager*()> screens, std::function<void()> quit);

    // `pressedAt`: when the key went down, seconds of the scene's realtimeSinceStartup (none: now,
    // as for a scripted key between two frames).
    void KeyPressed(std::string_view key, std::optional<double> pressedAt = std::nullopt);
    void FocusChanged(bool focused);
    // The mouse wheel: `notches` away from the player scroll a page towards its top.
    void WheelTurned(float notches);
    bool focused() const { return focused_; }

private:
    UiManager* Screens();

    std::function<UiManager*()> screens_;
    std::function<void()> quit_;
    bool focused_ = true;
};

}  // namespace Mellop::Core
