#pragma once
// A game controller made in software (SDL's virtual joystick with the standard controller layout),
// for scripted runs and tests that drive the real controller path: Gamepads picks it up as it
// would a pad plugged in. It counts the rumbles it is asked for, which a real one would feel.
#include <string>
#include <string_view>

#include "platform/ControlState.h"

struct _SDL_Joystick;

namespace Mellop::Platform {

class VirtualGamepad {
public:
    static constexpr const char* Name = "Virtual controller";

    VirtualGamepad();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Plugs it in; false, with SDL's reason, when it cannot be. Attaching an attached one does
    // nothing.
    bool Attach(std::string& error);
    // Pulls it out (nothing when it is not in).
    void Detach();
    bool attached() const { return joystick_ != nullptr; }
    // The left stick's x, -1 (left) to 1 (right).
    void SetLeftX(float value);
    void SetButton(PadButton button, bool down);
    int rumbles() const { return rumbles_; }

private:
    static int OnRumble(void* self, unsigned short low, unsigned short high);

    _SDL_Joystick* joystick_ = nullptr;
    int device_ = -1;
    bool subsystem_ = false;
    int rumbles_ = 0;
};

}  // namespace Mellop::Platform
