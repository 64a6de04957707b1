#pragma once
// What the desktop program does with the keyboard and the window's focus, the same for the window
// and for a scripted run, so that a script's `key Space` is the window's Space.
//
// - Space and Return start a game when one is waited for, as a tap on the prompt does (the screen
//   controller's RequestStart); other keys do nothing here (F11 is the window's own).
// - Escape quits: it calls the quit action the program gives (the window closes, a script stops).
// - Focus changes arrive here from the window's events (or a script's `focus lost`): losing the
//   focus (or being minimised) pauses a round in play; regaining it leaves the round paused until
//   the player taps or presses a start key.
#include <functional>
#include <string_view>

namespace Mellop::Core {

class TapToPlay;

class DesktopControls {
public:
    // The keys, by SDL's names.
    static constexpr std::string_view StartKeys[] = {"Space", "Return"};
    static constexpr std::string_view QuitKey = "Escape";

    // `screens` gives the screen controller once the gameplay scene is loaded (null before: the
    // keys wait for it); quit is what Escape does.
    DesktopControls(std::function<TapToPlay*()> screens, std::function<void()> quit);

    void KeyPressed(std::string_view key);
    void FocusChanged(bool focused);
    bool focused() const { return focused_; }

private:
    std::function<TapToPlay*()> screens_;
    std::function<void()> quit_;
    bool focused_ = true;
};

}  // namespace Mellop::Core
