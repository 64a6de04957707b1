#pragma once
// The range of the drag sensitivity (`touchMultiplier`: the catcher moves this many times the
// finger's horizontal movement) that the settings page offers and a loaded save is held to. At 0
// the catcher would not move at all; at 1 it keeps under the finger; beyond 10 a twitch of the
// finger throws it across the screen. The tuning default (GameSettings) is 4.
namespace Mellop::Core {

struct TouchSensitivity {
    static constexpr float Min = 1.0f;
    static constexpr float Max = 10.0f;
};

}  // namespace Mellop::Core
