/*
 * Turns keys, controller buttons, the wheel and window focus into calls on the UiManager. Frame
 * handles the keys first and then the pad, and both share Arrow, so arrows and the D-pad behave
 * alike. The screens are asked for anew at each event through Screens(), and input that arrives
 * while there are none is dropped.
 */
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
    // quitGame is filled in on first sight of the screens, and one that is already set is kept.
    if (screens != nullptr && !screens->quitGame) {
        screens->quitGame = quit_;
    }
    return screens;
}

void DesktopControls::Frame(const Platform::ControlState& controls) {
    for (const Platform::KeyState& key : controls.keys) {
        // A key pressed three times within one frame acts three times, each with the same
        // pressedAt.
        for (int i = 0; i < key.presses; ++i) {
            KeyPressed(key.name, key.pressedAt);
        }
    }
    PadFrame(controls.pad);
}

void DesktopControls::PadFrame(const Platform::GamepadState& pad) {
    using Platform::PadButton;
    // Compared and stored before the null check, so a controller pulled out while there are no
    // screens is not reported later.
    const bool pulledOut = padAttached_ && !pad.attached;
    padAttached_ = pad.attached;
    UiManager* screens = Screens();
    if (screens == nullptr) {
        return;
    }
    if (pulledOut) {
        Platform::Log::Info("Game controller gone: a round in play pauses");
        screens->PlayerLeft();
        // Buttons in the same state as the disconnection are ignored.
        return;
    }
    if (pad.Pressed(PadButton::East)) {
        screens->Back();
    }
    if (pad.Pressed(PadButton::Start)) {
        // Start steps back during the gameplay page and presses the focused control elsewhere.
        if (screens->requestedScene() == UIScene::Gameplay) {
            screens->Back();
        } else {
            screens->keys().Press();
        }
    }
    if (pad.Pressed(PadButton::South)) {
        screens->keys().Press();
    }
    if (pad.Pressed(PadButton::DpadUp)) {
        Arrow(*screens, -1, false);
    }
    if (pad.Pressed(PadButton::DpadDown)) {
        Arrow(*screens, 1, false);
    }
    if (pad.Pressed(PadButton::DpadLeft)) {
        Arrow(*screens, -1, true);
    }
    if (pad.Pressed(PadButton::DpadRight)) {
        Arrow(*screens, 1, true);
    }
}

void DesktopControls::Arrow(UiManager& screens, int steps, bool sideways) {
    const std::optional<UIScene> page = screens.requestedScene();
    // Sideways turns pages only on Songs and Themes. Elsewhere, or with no page requested, Left
    // moves the key focus by -1 just as Up does.
    if (sideways && (page == UIScene::Songs || page == UIScene::Themes)) {
        screens.PageStep(steps);
    } else {
        screens.keys().Move(steps);
    }
}

void DesktopControls::KeyPressed(std::string_view key, std::optional<double> pressedAt) {
    UiManager* screens = Screens();
    if (screens == nullptr) {
        return;
    }
    if (key == BackKey) {
        screens->Back();
    } else if (std::find(std::begin(MainKeys), std::end(MainKeys), key) != std::end(MainKeys)) {
        // Only the main keys pass on the time of the press; the other keys act without it.
        screens->keys().Press(pressedAt);
    } else if (key == "Down") {
        Arrow(*screens, 1, false);
    } else if (key == "Up") {
        Arrow(*screens, -1, false);
    } else if (key == "Right") {
        Arrow(*screens, 1, true);
    } else if (key == "Left") {
        Arrow(*screens, -1, true);
    } else if (key == "PageDown") {
        screens->PageStep(1);
    } else if (key == "PageUp") {
        screens->PageStep(-1);
    }
}

void DesktopControls::WheelTurned(float notches) {
    if (UiManager* screens = Screens()) {
        // The sign flips here: turning the wheel by 2 notches scrolls the page by -2.
        screens->PageScroll(-notches);
    }
}

void DesktopControls::FocusChanged(bool focused) {
    // Repeated reports of the same state stop here, so one loss of focus calls PlayerLeft at most
    // once.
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
