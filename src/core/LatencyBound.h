#pragma once
// How far the player's audio latency compensation may shift the notes, in seconds of song time
// either way. Every song leaves this much room (content/README.md): each note lies at least the
// longest look-ahead plus 0.3 s after the start of its round and 0.3 s before its end, so a
// compensation within the bound never moves a note out of the round it belongs to.
namespace Mellop::Core {

constexpr float LatencyBound = 0.3f;

}  // namespace Mellop::Core
