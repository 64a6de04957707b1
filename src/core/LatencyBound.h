#pragma once
// How far the player's audio latency setting may move catchables against their notes, seconds of
// song time either way. The songs leave this much room (content/README.md): every note lies at
// least the longest look-ahead time plus this after the start of its round and this before its
// end, so that within the bound every note comes due and every catchable lands inside its round.
// The music manager plays a saved value beyond it at the bound; what writes the setting keeps to it.
namespace Mellop::Core {

inline constexpr float LatencyBound = 0.3f;

}  // namespace Mellop::Core
