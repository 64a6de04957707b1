#pragma once
// The settings page's block about playing without touch: the keys and the game controller's
// buttons as the round reads them (playfield/KeyControls), one line each, and a line that says
// which game controller is connected, kept up to date while the page shows (a controller plugged
// in or pulled out changes it at once). The bindings are fixed for now, so the lines are whole
// captions. Object names for scripts: `controlsKeys`, `controlsMoreKeys`, `controlsPad`,
// `controllerLine`.
#include <array>
#include <cstddef>
#include <string>

#include "platform/Component.h"

namespace Mellop::Platform {
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class PageArt;
class ScreenParts;
class UiScreen;

class SettingsControls : public Platform::Component {
public:
    static constexpr const char* KeysTerm = "Keys: Left/Right or A/D run, Shift dashes";
    static constexpr const char* MoreKeysTerm = "Down or S flips, 1-5 go to a lane, Esc pauses";
    static constexpr const char* PadTerm = "Controller: stick or d-pad runs, A flips, Start pauses";
    static constexpr const char* ConnectedTerm = "Connected: #NAME#";
    static constexpr const char* NameMark = "#NAME#";
    static constexpr const char* NoControllerTerm = "No controller connected";

    static constexpr std::size_t LineCount = 4;
    static constexpr float LineStep = 42.0f;  // canvas units between the lines' centres

    // Builds the block on `screen` (one element, the lines its children, so that the page can
    // hide it whole), the first line's centre at `top` (canvas units from the screen's centre),
    // each next one `LineStep` under it, with the component that keeps the controller's line.
    static SettingsControls& Build(ScreenParts& parts, PageArt& art, UiScreen& screen, float top);

    // The lines, top down; the last is the controller's.
    std::array<Platform::TextLabel*, LineCount> lines{};

    // The controller's line for a controller's name (empty: none connected), in the player's
    // language.
    static std::string ControllerText(const std::string& name);

    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& name);

    std::string shownName_;
    bool shown_ = false;
};

}  // namespace Mellop::Core
