#pragma once
// Judges a replay again: plays it headless on a fresh scene of the content in force (a fresh save
// in a temporary folder, the player's own never touched) and sets what the game came to beside
// what the replay says it came to. A replay of other content, of an unknown format version, for a
// song the content does not have, or that does not read is refused, not judged.
//
// A library function so that whatever takes a score with its replay (the simulator, a board
// service) judges it the same way. One at a time, as SimulatedGame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/Replay.h"

namespace Mellop::Core {

struct ReplayVerdict {
    enum class Outcome {
        Same,     // the game played again came to the recorded score, catches, drops and ending
        Differs,  // it came to something else
        Refused,  // not judged: `problem` says why
    };
    Outcome outcome = Outcome::Refused;
    std::string problem;
    ReplayHeader recorded;  // the replay's header (when it read)
    ReplayResult replayed;
    bool replayedEnded = false;  // the game played again ended within the recorded frames
    // The first frame whose score or catcher place after it differs from the recorded trace.
    std::optional<std::size_t> firstDifferentFrame;
    std::size_t frames = 0;
};

class ReplayVerifier {
public:
    // The file's bytes, judged on the content the game loads (ContentRoot).
    static ReplayVerdict Verify(std::span<const std::uint8_t> bytes);
    static ReplayVerdict Verify(const Replay& replay);
    // The content version the game loads now.
    static std::string CurrentContentVersion();
};

}  // namespace Mellop::Core
