#pragma once
// What the desktop program does with the keyboard, the game controller and the window's focus,
// the same for the window and for a scripted run, so that a script's `key Space` is the window's
// Space. Once a frame, right after input is latched, it takes the frame's ControlState (Frame).
//
// - Escape (the pad's B) is the screen controller's Back: it pauses a round, resumes from the pause
//   overlay, leaves a page, and on the home screen asks before it quits (the question's Quit quits,
//   through the quit action the program gives: the window closes, a script stops). Start pauses
//   and resumes a round as Escape does; elsewhere it is the pad's A.
// - Return and Space (the pad's A) press the focused button, which is the screen's main button
//   until the player moves the focus (the start button, resume, the question's Quit, the
//   calibration page's tap button: a tap timed to when the key went down); during play they do
//   nothing.
// - The arrows (the d-pad) move the focus between the buttons of the screen or overlay on top, in
//   reading order and wrapping (Up and Left back, Down and Right on); on the songs and themes pages
//   Left and Right turn the page instead (a screenful of songs, a theme), as Page Up and Page Down
//   do everywhere there, and the mouse wheel scrolls the songs a song a notch and turns the themes
//   a theme a notch. During play the arrows steer the catcher (playfield/KeyControls), not this.
// - While an overlay shows over the screen (the end screen's celebrations and offers, the present,
//   an advert, the leaderboard page), these keys answer the overlay alone (ui/ScreenOverlay.h).
// - Focus changes arrive here from the window's events (or a script's `focus lost`): losing the
//   focus (or being minimised) pauses a round in play behind the pause overlay; regaining it
//   leaves the round paused until the player resumes. A game controller pulled out in a round
//   pauses it the same way.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/ControlState.h"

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

    // The frame's keys and pad, in the order the keys went down.
    void Frame(const Platform::ControlState& controls);
    // `pressedAt`: when the key went down, seconds of the scene's realtimeSinceStartup (none: now).
    void KeyPressed(std::string_view key, std::optional<double> pressedAt = std::nullopt);
    void FocusChanged(bool focused);
    // The mouse wheel: `notches` away from the player scroll a page towards its top.
    void WheelTurned(float notches);
    bool focused() const { return focused_; }

private:
    UiManager* Screens();
    void PadFrame(const Platform::GamepadState& pad);
    // The arrows and the d-pad: `sideways` for Left and Right.
    void Arrow(UiManager& screens, int steps, bool sideways);

    std::function<UiManager*()> screens_;
    std::function<void()> quit_;
    bool focused_ = true;
    bool padAttached_ = false;
};

}  // namespace Mellop::Core
