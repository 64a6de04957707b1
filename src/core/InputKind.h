#pragma once
// What a game was played with: the finger (the mouse on a desktop), the keyboard or a game
// controller. It is kept with the score on the local leaderboard and shown there.
#include <optional>
#include <string_view>

namespace Mellop::Core {

enum class InputKind { Touch = 0, Keys = 1, Gamepad = 2 };
inline constexpr int InputKindCount = 3;

// The words the leaderboard file and the script's state use: "touch", "keys", "gamepad".
constexpr std::string_view InputKindName(InputKind kind) {
    switch (kind) {
        case InputKind::Touch:
            return "touch";
        case InputKind::Keys:
            return "keys";
        case InputKind::Gamepad:
            return "gamepad";
    }
    return "touch";
}

constexpr std::optional<InputKind> InputKindNamed(std::string_view name) {
    for (const InputKind kind : {InputKind::Touch, InputKind::Keys, InputKind::Gamepad}) {
        if (InputKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace Mellop::Core
