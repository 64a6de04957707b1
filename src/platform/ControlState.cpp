/*
 * Looks up keys by exact name in one frame's state and translates pad buttons to and from names by
 * their position in a table. An unlisted key reads as up, unpressed and held for no time.
 */
#include "platform/ControlState.h"

#include <algorithm>
#include <array>

namespace Mellop::Platform {
namespace {

// In PadButton's order.
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> ButtonNames = {
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};

}  // namespace

// The pointer leads into keys, so it is good only until that list changes.
const KeyState* ControlState::Key(std::string_view name) const {
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const KeyState& k) { return k.name == name; });
    return it == keys.end() ? nullptr : &*it;
}

bool ControlState::Held(std::string_view name) const {
    const KeyState* key = Key(name);
    return key != nullptr && key->down;
}

float ControlState::HeldShare(std::string_view name) const {
    const KeyState* key = Key(name);
    return key != nullptr ? key->heldShare : 0.0f;
}

// Counts presses, not the final state: a key tapped within the frame is pressed here yet not Held.
bool ControlState::Pressed(std::string_view name) const {
    const KeyState* key = Key(name);
    return key != nullptr && key->presses > 0;
}

bool ControlState::AnyKeyPressed() const {
    return std::any_of(keys.begin(), keys.end(), [](const KeyState& k) { return k.presses > 0; });
}

PadButton PadButtonNamed(std::string_view name) {
    const auto it = std::find(ButtonNames.begin(), ButtonNames.end(), name);
    return it == ButtonNames.end() ? PadButton::Count
                                   : static_cast<PadButton>(std::distance(ButtonNames.begin(), it));
}

// Count, or any value past the table, gives an empty name.
std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < ButtonNames.size() ? ButtonNames[i] : std::string_view{};
}

}  // namespace Mellop::Platform
