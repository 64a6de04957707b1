#pragma once
// The game controllers of the machine, through SDL's game controller API: the first one attached
// is the player's, picked up when it is plugged in and let go when it is pulled out (looked for on
// every poll, so no event loop is needed: the window's and the headless drivers poll alike). It
// also rumbles, the desktop's stand-in for a phone's vibration.
//
// A scripted run takes only the virtual controllers it attaches itself (VirtualOnly), so that a
// pad on the tester's desk does not play along. Opening the subsystem says in one log line whether
// controllers can be used; picking one up and letting it go log a line each. Rumbles never log.
#include <cstdint>
#include <string>

#include "platform/ControlState.h"

struct _SDL_GameController;

namespace Mellop::Platform {

class Gamepads {
public:
    enum class Devices { Any, VirtualOnly };
    // Stick deflection below this share of its travel reads as the middle: a stick at rest is
    // seldom exactly centred.
    static constexpr float DeadZone = 0.15f;

    explicit Gamepads(Devices devices = Devices::Any);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Looks for a controller (or notices that the one held is gone) and reads it.
    GamepadState Poll();
    bool attached() const { return controller_ != nullptr; }
    // The controller's name, empty without one.
    const std::string& name() const { return name_; }
    // Rumbles for `seconds`: `low` and `high` (0 to 1) are the strengths of the slow heavy motor and
    // of the fast light one. A new rumble replaces the one under way; without a controller (or
    // without motors) nothing happens.
    void Rumble(float low, float high, float seconds);
    // Rumbles asked of an attached controller since this was made.
    int rumbles() const { return rumbles_; }

    // A stick's raw value (-32768 to 32767) as -1 to 1 with the dead zone cut out and the rest
    // stretched over it, so the stick still reaches the ends.
    static float StickValue(std::int16_t raw);

private:
    void Open();
    void Close();

    Devices devices_;
    _SDL_GameController* controller_ = nullptr;
    std::int32_t instance_ = -1;
    std::string name_;
    bool subsystem_ = false;
    int rumbles_ = 0;
};

}  // namespace Mellop::Platform
