#include "app/DesktopControls.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Log.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

DesktopControls::DesktopControls(std::function<UiManager*()> screens, std::function<void()> quit)
    : screens_(std::move(screens)), quit_(std::move(quit)) {}

UiManager* DesktopControls::Screens() {
    UiManager* screens = screens_();
    if (screens != nullptr && !screens->quitGame) {
        screens->quitGame = quit_;
    }
    return screens;
}

void DesktopControls::KeyPressed(std::string_view key, std::optional<double> pressedAt) {
    UiManager* screens = Screens();
    if (screens == nullptr) {
        return;
    }
    if (key == BackKey) {
        screens->Back();
    } else if (std::find(std::begin(MainKeys), std::end(MainKeys), key) != std::end(MainKeys)) {
        screens->MainButton(pressedAt);
    } else if (key == "Down" || key == "Right" || key == "PageDown") {
        screens->PageStep(1);
    } else if (key == "Up" || key == "Left" || key == "PageUp") {
        screens->PageStep(-1);
    }
}

void DesktopControls::WheelTurned(float notches) {
    if (UiManager* screens = Screens()) {
        screens->PageScroll(-notches);
    }
}

void DesktopControls::FocusChanged(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    Platform::Log::Info(focused ? "Window focus gained" : "Window focus lost");
    // Coming back leaves a paused game paused: the player resumes it.
    if (!focused) {
        if (UiManager* screens = Screens()) {
            screens->PlayerLeft();
        }
    }
}

}  // namespace Mellop::Core
