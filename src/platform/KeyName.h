#pragma once
// The names of keyboard keys as SDL spells them ("Space", "Return", "Escape", "F11", "Left", "A"),
// the names the window reports pressed keys by.
#include <optional>
#include <string>
#include <string_view>

namespace Mellop::Platform {

class KeyName {
public:
    // SDL's spelling of a key name given in any letter case; nothing when no key has that name.
    static std::optional<std::string> Canonical(std::string_view name);
};

}  // namespace Mellop::Platform
