/*
 * Plugs a software controller into SDL and feeds it stick and button values, which SDL then
 * reports like those of a real device. The constructor starts the controller subsystem, Attach
 * creates and opens the device, and the setters do nothing until that has succeeded. The open
 * joystick handle is the mark of being attached.
 */
#include "platform/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/SdlPadButtons.h"

namespace Mellop::Platform {
VirtualGamepad::VirtualGamepad() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

VirtualGamepad::~VirtualGamepad() {
    Detach();
    // Balances the constructor's start only if that succeeded; the device is detached first, while
    // the subsystem still runs.
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// SDL calls this with the pointer given as userdata in Attach; 0 tells it the rumble worked.
int VirtualGamepad::OnRumble(void* self, unsigned short /*low*/, unsigned short /*high*/) {
    ++static_cast<VirtualGamepad*>(self)->rumbles_;
    return 0;
}

bool VirtualGamepad::Attach(std::string& error) {
    if (joystick_ != nullptr) {
        return true;
    }
    if (!subsystem_) {
        error = std::string("no game controller support: ") + SDL_GetError();
        return false;
    }
    SDL_VirtualJoystickDesc desc;
    // Leaves the callbacks not set below null.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = Name;
    desc.userdata = this;
    desc.Rumble = &VirtualGamepad::OnRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        error = SDL_GetError();
        return false;
    }
    joystick_ = SDL_JoystickOpen(device);
    if (joystick_ == nullptr) {
        error = SDL_GetError();
        // The device already exists at this point, so a failed open has to remove it or it would
        // stay plugged in with no handle.
        SDL_JoystickDetachVirtual(device);
        return false;
    }
    device_ = device;
    return true;
}

void VirtualGamepad::Detach() {
    if (joystick_ == nullptr) {
        return;
    }
    // Detached by its instance: device indices move as others come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    device_ = -1;
}

void VirtualGamepad::SetLeftX(float value) {
    if (joystick_ == nullptr) {
        return;
    }
    const float v = std::clamp(value, -1.0f, 1.0f);
    // The two halves scale differently because Sint16 is lopsided: -1 gives -32768 and 1 gives
    // 32767, where 32768 would overflow.
    const auto raw = static_cast<Sint16>(v < 0.0f ? std::lround(v * 32768.0f) : std::lround(v * 32767.0f));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, raw);
}

void VirtualGamepad::SetButton(PadButton button, bool down) {
    const auto i = static_cast<std::size_t>(button);
    // The button's value indexes the table of SDL buttons, so one beyond its end is ignored.
    if (joystick_ == nullptr || i >= SdlPadButtons.size()) {
        return;
    }
    SDL_JoystickSetVirtualButton(joystick_, SdlPadButtons[i], down ? 1 : 0);
}

}  // namespace Mellop::Platform
