#pragma once
// A recorded game: what it was played with (the header) and what each of its frames took from
// outside the game: the frame's time step, how far the sound output moved on, the finger. The
// game is deterministic given those and the random stream's state at its start, so a replay is
// enough to play the game again exactly, to watch it and to judge it again. Beside the inputs it
// keeps a trace of what came of them (the catcher's place and the score on each frame), which the
// ghost shows and which says where a game played again went another way.
#include <cstdint>
#include <string>
#include <vector>

#include "core/TrackDifficulty.h"
#include "platform/Random.h"

namespace Mellop::Core {

// How the player steered. Only the finger so far; keys and a pad will add their state to each
// frame's `controls`.
enum class ReplayInput : std::uint8_t { Touch = 0, Keys = 1, Pad = 2 };
inline constexpr int ReplayInputCount = 3;

// How the game ended: the energy ran out, the song was completed, or the player left it.
enum class ReplayEnd : std::uint8_t { GameOver = 0, Completed = 1, Left = 2 };
inline constexpr int ReplayEndCount = 3;

struct ReplayResult {
    int score = 0;
    int catches = 0;
    int drops = 0;
    ReplayEnd end = ReplayEnd::GameOver;

    bool operator==(const ReplayResult&) const = default;
};

struct ReplayHeader {
    std::string gameVersion;     // the program that played it
    std::string contentVersion;  // ContentVersion of the content it was played on
    std::string song;            // asset name
    TrackDifficulty difficulty = TrackDifficulty::Normal;
    std::string theme;  // asset name
    // The random stream as the game's first frame found it (the seed the game used).
    Platform::Random::State randomState{};
    // The lane patterns in hand as the game began (drawn when the game before ended): the sections
    // of the path still to come, the lane offsets still to come (-2 to 2) and whether they are
    // mirrored.
    std::vector<std::uint8_t> sectionsToCome;
    std::vector<std::int8_t> lanesToCome;
    bool lanesMirrored = false;
    // The scene's clocks between the frame before and the first (game, real clamped and real
    // seconds since start-up).
    double startTime = 0.0;
    double startUnscaledTime = 0.0;
    double startRealtime = 0.0;
    // Game seconds towards the next physics step as the first frame began (0 to 0.02).
    double physicsPhase = 0.0;
    float touchMultiplier = 4.0f;  // the drag sensitivity in force
    float latencySeconds = 0.0f;   // the player's latency setting in force
    ReplayInput input = ReplayInput::Touch;
    // The game's view in pixels; the finger's positions are window pixels of it.
    float viewWidth = 1080.0f;
    float viewHeight = 1920.0f;
    ReplayResult result;

    bool operator==(const ReplayHeader&) const = default;
};

// A press or release that came between two frames: window pixels, and how many seconds before
// the frame's start it happened (0 or less).
struct ReplayTransition {
    bool down = false;
    float x = 0.0f;
    float y = 0.0f;
    double before = 0.0;

    bool operator==(const ReplayTransition&) const = default;
};

struct ReplayFrame {
    float seconds = 0.0f;           // the real seconds the driver gave the frame
    std::int64_t audioSamples = 0;  // output samples mixed before it (0 or more)
    bool down = false;              // the finger as latched for the frame, window pixels
    float x = 0.0f;
    float y = 0.0f;
    std::vector<ReplayTransition> transitions;  // oldest first
    std::vector<std::uint8_t> controls;         // keys or pad state; empty for the finger
    // Raw draws others (the autoplay bot) made from the shared random stream since the frame
    // before ended: the game's own draws follow them.
    std::uint64_t outsideDraws = 0;
    // What came of the frame, for the ghost: the catcher's x after it in thousandths of a world
    // unit (as fine as a view of 8192 pixels can show), the score after it, and its game seconds
    // (scaled: 0 while paused).
    std::int32_t catcherMilli = 0;
    int score = 0;
    float gameSeconds = 0.0f;

    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;

    bool operator==(const Replay&) const = default;
};

}  // namespace Mellop::Core
