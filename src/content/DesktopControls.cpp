/*
 * Turns key names and focus events into calls on the quit action and the screen controller. The
 * controller is asked for anew at each use, and while it is null a start key or a focus loss
 * passes without effect on it.
 */
#include "content/DesktopControls.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "content/TapToPlay.h"
#include "platform/Log.h"

namespace Mellop::Core {

DesktopControls::DesktopControls(std::function<TapToPlay*()> screens, std::function<void()> quit)
    : screens_(screens), quit_(std::move(quit)) {}

void DesktopControls::KeyPressed(std::string_view key) {
    if (key == QuitKey) {
        quit_();
    } else if (std::find(std::begin(StartKeys), std::end(StartKeys), key) != std::end(StartKeys)) {
        if (TapToPlay* screens = screens_()) {
            screens->RequestStart();
        }
    }
}

void DesktopControls::FocusChanged(bool focused) {
    // A repeated report stops here, so one loss calls PlayerLeft once.
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    Platform::Log::Info(focused ? "Window focus gained" : "Window focus lost");
    // Coming back leaves a paused game paused: the player resumes it with a tap.
    if (!focused) {
        if (TapToPlay* screens = screens_()) {
            screens->PlayerLeft();
        }
    }
}

}  // namespace Mellop::Core
