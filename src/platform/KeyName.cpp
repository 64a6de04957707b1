#include "platform/KeyName.h"

#include <SDL.h>

namespace Mellop::Platform {

std::optional<std::string> KeyName::Canonical(std::string_view name) {
    // The scancode table needs no initialised video system, unlike the keycode one.
    const std::string text(name);
    const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
        return std::nullopt;
    }
    return std::string(SDL_GetScancodeName(code));
}

}  // namespace Mellop::Platform
