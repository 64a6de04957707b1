#pragma once
// How far the player's audio latency setting may move catchables against their notes, seconds of
// song time either way. The songs leave this much room (content/README.md): every note lies at
// least the longest look-ahead time plus this after the start of its round and this before its
// end, so that within the bound every note comes due and every catchable lands inside its round.
// The music manager plays a saved value beyond it at the bound; what writes the setting keeps to it.
#include <algorithm>
#include <cmath>

namespace Mellop::Core {

inline constexpr float LatencyBound = 0.3f;
inline constexpr int LatencyBoundMs = 300;

// A latency in seconds as whole milliseconds (halves away from zero).
inline int WholeMilliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0));
}

// Whole milliseconds kept within the bound.
inline int BoundedMs(int ms) {
    return std::clamp(ms, -LatencyBoundMs, LatencyBoundMs);
}

// The latency in force, whole milliseconds within the bound: the player's setting less the output
// latency the device reports. With a setting of 0 a catchable then lands when its note is heard:
// a sample mixed at song time t is heard `outputLatency` later, and a positive value makes
// catchables land earlier.
inline int LatencyInForceMs(float settingSeconds, double outputLatency) {
    return BoundedMs(WholeMilliseconds(settingSeconds) - WholeMilliseconds(outputLatency));
}

}  // namespace Mellop::Core
