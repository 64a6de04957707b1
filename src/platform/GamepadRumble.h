#pragma once
// The rumble motors of a game controller, the desktop's stand-in for a phone's vibration. The first
// controller attached when this is made is the one that rumbles; without one (or without rumble
// motors) a pulse does nothing. Opening says in one log line which it is, and pulses never log.
#include <string>

struct _SDL_GameController;

namespace Mellop::Platform {

class GamepadRumble {
public:
    GamepadRumble();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Whether a controller with rumble is attached.
    bool attached() const;
    // The controller's name, empty without one.
    const std::string& name() const { return name_; }
    // Rumbles for `seconds`: `low` and `high` (0 to 1) are the strengths of the slow heavy motor and
    // of the fast light one. A new pulse replaces the one under way.
    void Pulse(float low, float high, float seconds);

private:
    _SDL_GameController* controller_ = nullptr;
    std::string name_;
    bool subsystem_ = false;
};

}  // namespace Mellop::Platform
