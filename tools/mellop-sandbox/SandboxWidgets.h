#pragma once
// Builders of the sandbox's UI pieces: labels, buttons with press feedback, and the labels that
// follow the language.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/RectLayout.h"
#include "platform/Sprite.h"

namespace Mellop::Platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Sandbox {

// The brown of the panel's writing.
inline constexpr Platform::Color kInk = Platform::Color::FromBytes(122, 78, 29);

// A sprite of the sandbox's own art ("sandbox/<file>" under the content root).
Platform::Sprite Art(const std::string& file);

Platform::TextLabel& AddLabel(Platform::GameObject& parent, const std::string& name,
                              const Platform::RectLayout& layout, std::string text, float size,
                              Platform::Color color = kInk);

struct MadeButton {
    Platform::Button& button;
    Platform::TextLabel& label;
};

// A button of the art, tinted, with a label over it; it grows and darkens while held.
MadeButton AddButton(Platform::GameObject& parent, const std::string& name,
                     const Platform::RectLayout& layout, const Platform::Sprite& art, std::string text,
                     Platform::Color color, float fontSize = 44.0f);

// Labels whose text comes from the translation tables, rewritten when the language changes.
class Translated {
public:
    void Add(Platform::TextLabel& label, std::function<std::string()> text);
    void Refresh();

private:
    std::vector<std::pair<Platform::TextLabel*, std::function<std::string()>>> labels_;
};

}  // namespace Mellop::Sandbox
