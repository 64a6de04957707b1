/*
 * Holds at most one SDL game controller and turns its state into a GamepadState. Poll does the
 * work: it refreshes SDL, closes a pad that has gone, opens another when none is held, then reads
 * the left stick and buttons. Rumble acts only on the pad that an earlier Poll opened.
 */
#include "platform/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Log.h"
#include "platform/SdlPadButtons.h"

namespace Mellop::Platform {
namespace {

constexpr float StickRange = 32767.0f;

Uint16 MotorStrength(float value) {
    return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

Gamepads::Gamepads(Devices devices) : devices_(devices) {
    // On failure subsystem_ stays false, so Poll returns an empty state and the destructor does
    // not quit what never started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Game controllers: not supported here (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;
}

Gamepads::~Gamepads() {
    // The controller has to be closed while its subsystem is still running.
    Close();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

float Gamepads::StickValue(std::int16_t raw) {
    // -32768 / 32767 falls just below -1, hence the clamp.
    const float value = std::clamp(static_cast<float>(raw) / StickRange, -1.0f, 1.0f);
    const float magnitude = std::fabs(value);
    if (magnitude <= DeadZone) {
        return 0.0f;
    }
    // Subtracting the dead zone lets the value grow from 0 without a jump: raw 16384 is about 0.5,
    // giving 0.35 / 0.85, about 0.41.
    return std::copysign((magnitude - DeadZone) / (1.0f - DeadZone), value);
}

void Gamepads::Open() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i) || (devices_ == Devices::VirtualOnly && !SDL_JoystickIsVirtual(i))) {
            continue;
        }
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad == nullptr) {
            continue;
        }
        controller_ = pad;
        instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        const char* name = SDL_GameControllerName(pad);
        name_ = name != nullptr ? name : "Game controller";
        Log::Info("Game controller connected: " + name_ +
                  (SDL_GameControllerHasRumble(pad) ? " (rumbles)" : " (no rumble)"));
        return;
    }
}

void Gamepads::Close() {
    if (controller_ == nullptr) {
        return;
    }
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    instance_ = -1;
    name_.clear();
}

GamepadState Gamepads::Poll() {
    GamepadState state;
    if (!subsystem_) {
        return state;
    }
    SDL_GameControllerUpdate();
    // Checked before opening, so another pad can take over within the same poll.
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) != SDL_TRUE) {
        Log::Info("Game controller disconnected: " + name_);
        Close();
    }
    if (controller_ == nullptr) {
        Open();
        if (controller_ == nullptr) {
            return state;
        }
    }
    state.attached = true;
    state.leftX = StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
    state.leftY = StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
    // The index doubles as the PadButton value, so the table's order must match that enum.
    for (std::size_t i = 0; i < SdlPadButtons.size(); ++i) {
        if (SDL_GameControllerGetButton(controller_, SdlPadButtons[i]) != 0) {
            state.held |= GamepadState::Bit(static_cast<PadButton>(i));
        }
    }
    return state;
}

void Gamepads::Rumble(float low, float high, float seconds) {
    if (controller_ == nullptr) {
        return;
    }
    ++rumbles_;
    // Negative lengths become 0 before the unsigned cast; 0.25 s gives 250 ms.
    const auto ms = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
    SDL_GameControllerRumble(controller_, MotorStrength(low), MotorStrength(high), ms);
}

}  // namespace Mellop::Platform
