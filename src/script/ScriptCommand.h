#pragma once
// One line of a test script for the desktop program (`mellop --script FILE`), parsed: what to do
// and its arguments, checked. ScriptParser makes them, ScriptRunner runs them; README.md
// describes the language.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Vector2.h"
#include "playfield/AutoplayBot.h"

namespace Mellop::Core {

struct ScriptCommand {
    // The fields each kind uses: Wait and Hitch `seconds` (Hitch: the next frame's length), Frames
    // `frames`, Fps `framesPerSecond`, Down, Move and Tap `at`, Drag `at`, `to` and `seconds`,
    // Press `name` (a UI element's object name), Key `name` (SDL's name of the key), Focus
    // `focused`, Hold and Release `name` (SDL's name of the key), Pad `pad` with `name` (Button: the
    // button's name) and `amount` (Axis: the stick's x, -1 to 1; Button: 1 down, 0 up), Bot `bot`
    // (none: off), Shot `name` (the picture's file name without ".png"), Theme
    // `name` (a theme's asset name), Replay `name` (the replay file), Event `frames` (the event's number),
    // Until `key`, `value` and `seconds` (the limit), Expect `key` and `value`.
    enum class Kind {
        Wait,
        Frames,
        Fps,
        Hitch,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Press,
        Key,
        Hold,
        Release,
        Pad,
        Focus,
        Quit,
        Bot,
        Shot,
        Theme,
        Replay,
        Event,
        State,
        Until,
        Expect
    };

    // Game seconds an `until` waits when the line gives no limit.
    static constexpr double DefaultUntilSeconds = 30.0;

    Kind kind = Kind::State;
    int line = 0;  // in the script file, from 1
    double seconds = 0.0;
    std::int64_t frames = 0;
    double framesPerSecond = 0.0;
    // Reference pixels of the 1080 x 1920 view, origin top left.
    Platform::Vector2 at;
    Platform::Vector2 to;
    std::string name;
    bool focused = false;
    enum class PadAction { Attach, Detach, Axis, Button };
    PadAction pad = PadAction::Attach;
    double amount = 0.0;
    std::optional<AutoplayStyle> bot;
    std::string key;  // a dotted path into the state
    nlohmann::json value;
};

}  // namespace Mellop::Core
