#pragma once
// SDL's game controller buttons in PadButton's order, for the two classes that speak SDL's
// controller API (Gamepads reads them, VirtualGamepad sets them).
#include <SDL.h>

#include <array>

#include "platform/ControlState.h"

namespace Mellop::Platform {

inline constexpr std::array<SDL_GameControllerButton, static_cast<std::size_t>(PadButton::Count)>
    SdlPadButtons = {SDL_CONTROLLER_BUTTON_A,
                     SDL_CONTROLLER_BUTTON_B,
                     SDL_CONTROLLER_BUTTON_X,
                     SDL_CONTROLLER_BUTTON_Y,
                     SDL_CONTROLLER_BUTTON_BACK,
                     SDL_CONTROLLER_BUTTON_START,
                     SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                     SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                     SDL_CONTROLLER_BUTTON_DPAD_UP,
                     SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                     SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                     SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

}  // namespace Mellop::Platform
