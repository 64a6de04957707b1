/*
 * Scans once, at construction, for a controller that opens and reports rumble, and keeps it open
 * until destruction. A pad plugged in later is not picked up; once the chosen one is pulled out,
 * attached() makes Pulse return early.
 */
#include "platform/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {
Uint16 MotorStrength(float value) {
    // Clamping keeps the conversion within 16 bits: 0.5 gives 32767, and 2.0 gives 65535 like 1.0.
    return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f);
}
}  // namespace

GamepadRumble::GamepadRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Vibration: no game controller support (") + SDL_GetError() + "); none");
        return;
    }
    subsystem_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad == nullptr) {
            continue;
        }
        if (SDL_GameControllerHasRumble(pad)) {
            controller_ = pad;
            const char* name = SDL_GameControllerName(pad);
            name_ = name != nullptr ? name : "game controller";
        } else {
            // A pad without rumble is closed here, as nothing else keeps its pointer.
            SDL_GameControllerClose(pad);
        }
    }
    Log::Info(controller_ != nullptr
                  ? "Vibration: rumbles the game controller " + name_
                  : std::string("Vibration: no game controller with rumble attached; none"));
}

GamepadRumble::~GamepadRumble() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    // Balances only an initialisation that succeeded, and comes after the controller is closed
    // because closing needs the subsystem.
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool GamepadRumble::attached() const {
    return controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE;
}

void GamepadRumble::Pulse(float low, float high, float seconds) {
    if (!attached()) {
        return;
    }
    // 0.25 seconds becomes 250 ms; a negative time becomes 0, since converting a negative float to
    // unsigned is undefined.
    const auto ms = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
    SDL_GameControllerRumble(controller_, MotorStrength(low), MotorStrength(high), ms);
}

}  // namespace Mellop::Platform
