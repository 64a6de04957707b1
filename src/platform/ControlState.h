#pragma once
// The keyboard and the game controller as one frame saw them: a plain value, latched once per
// frame by Input, that everything reading keys or the pad takes from there (and that a recorder can
// keep frame by frame and give back).
//
// Keys go by SDL's names ("Left", "Space", "Left Shift", "1"). A key is listed while it is down
// and in the frame it went down or up: a key tapped between two frames is still seen, with the
// share of the frame it was held (so that a key held for 40 ms moves what it moves by 40 ms,
// whatever the frame rate) and when it went down (seconds of realtimeSinceStartup).
//
// The pad is the first game controller attached: its left stick (-1 left or up to 1 right or
// down) and its buttons, held and pressed since the previous frame (a press and release both
// between two polls is not seen).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Mellop::Platform {

struct KeyState {
    std::string name;
    bool down = false;       // at the end of the frame
    float heldShare = 0.0f;  // 0 to 1: the share of the frame it was down
    int presses = 0;         // times it went down in the frame
    double pressedAt = 0.0;  // when it first went down in the frame (presses > 0)
};

// The buttons of a game controller, by where they sit on the common layout (South is A on an Xbox
// pad, cross on a PlayStation one).
enum class PadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

struct GamepadState {
    bool attached = false;
    float leftX = 0.0f;         // -1 (left) to 1 (right)
    float leftY = 0.0f;         // -1 (up) to 1 (down)
    std::uint32_t held = 0;     // one bit per PadButton
    std::uint32_t pressed = 0;  // went down since the previous frame

    static constexpr std::uint32_t Bit(PadButton b) { return 1u << static_cast<unsigned>(b); }
    bool Held(PadButton b) const { return (held & Bit(b)) != 0; }
    bool Pressed(PadButton b) const { return (pressed & Bit(b)) != 0; }
    bool operator==(const GamepadState&) const = default;
};

struct ControlState {
    // The keys down, or pressed or released in the frame, in the order they first went down.
    std::vector<KeyState> keys;
    GamepadState pad;

    const KeyState* Key(std::string_view name) const;
    bool Held(std::string_view name) const;
    float HeldShare(std::string_view name) const;
    bool Pressed(std::string_view name) const;
    // Whether a key went down this frame.
    bool AnyKeyPressed() const;
};

// SDL's names of the pad's buttons in the script driver's and the log's words ("a", "b", "start",
// "dpleft" ...), as SDL's game controller mappings spell them; Count for an unknown name.
PadButton PadButtonNamed(std::string_view name);
std::string_view PadButtonName(PadButton button);

}  // namespace Mellop::Platform
