/*
 * Makes a column of captions as one screen element and keeps its last line in step with the
 * connected game controller. Build creates the labels and hands them to the component it adds to
 * the same block. Each Update then compares the input's controller name with the one last written
 * and rewrites the line only when they differ.
 */
#include "pages/SettingsControls.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "pages/PageArt.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/RectLayout.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::Vector2;

// Lines as wide as the page's link note, in its small type, so that the block reads as notes
// beside the buttons.
constexpr Vector2 LineSize{900.0f, SettingsControls::LineStep};
constexpr float LineFont = 34.0f;

}  // namespace

SettingsControls& SettingsControls::Build(ScreenParts& parts, PageArt& art, UiScreen& screen, float top) {
    const std::array<std::pair<const char*, const char*>, LineCount> lines = {
        {{"controlsKeys", KeysTerm},
         {"controlsMoreKeys", MoreKeysTerm},
         {"controlsPad", PadTerm},
         {"controllerLine", ""}}};
    const Vector2 size{LineSize.x, LineStep * static_cast<float>(LineCount)};
    SettingsControls* made = nullptr;
    // The element is placed by its centre, half its height under the first line's top edge. With
    // `top` at -455 and four lines of 42 the height is 168, so the centre is -455 - 84 + 21 =
    // -518.
    parts.Element(
        screen, "settingsControls", Group::Two, {0.0f, top - size.y * 0.5f + LineStep * 0.5f}, size,
        [&](Platform::GameObject& block) {
            std::array<Platform::TextLabel*, LineCount> labels{};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Measured down from the block's top edge to the line's centre: -21 for the first
                // line, -147 for the fourth.
                const float y = -(static_cast<float>(i) + 0.5f) * LineStep;
                labels[i] = &art.Label(
                    block, lines[i].first,
                    Platform::RectLayout::Point({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, LineSize),
                    *lines[i].second == '\0' ? std::string() : Platform::Localization::Get(lines[i].second),
                    LineFont, ScreenParts::Ink);
                labels[i]->shrinkToFit = true;
            }
            made = &block.AddComponent<SettingsControls>();
            made->lines = labels;
        });
    return *made;
}

std::string SettingsControls::ControllerText(const std::string& name) {
    if (name.empty()) {
        return Platform::Localization::Get(NoControllerTerm);
    }
    std::string text = Platform::Localization::Get(ConnectedTerm);
    // Only the first mark is replaced, and a translation without the mark is shown as it stands.
    if (const std::size_t at = text.find(NameMark); at != std::string::npos) {
        text.replace(at, std::string(NameMark).size(), name);
    }
    return text;
}

void SettingsControls::Awake() {
    for (const Platform::TextLabel* line : lines) {
        if (line == nullptr) {
            throw std::logic_error("SettingsControls needs its lines");
        }
    }
}

void SettingsControls::Update() {
    const std::string& name = scene().input().gamepadName();
    // `shown_` forces the first write: with no controller the name equals the initially empty
    // `shownName_`, so comparing names alone would leave the line unwritten.
    if (!shown_ || name != shownName_) {
        Show(name);
    }
}

void SettingsControls::Show(const std::string& name) {
    lines.back()->SetText(ControllerText(name));
    shownName_ = name;
    shown_ = true;
}

}  // namespace Mellop::Core
