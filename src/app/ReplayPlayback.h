#pragma once
// Plays a replay's frames into a scene run by a headless driver: before each frame it draws what
// others drew from the random stream between frames, hands the finger's presses and releases and
// its latched state to the input (scaled from the recorded view to the scene's), and runs the
// frame with the recorded time step and sound samples. Begin, right after the game's start was
// pressed, puts the random stream, the lane patterns in hand and the physics' rhythm where the
// recorded game found them.
#include <cstddef>

#include "persistence/Replay.h"

namespace Mellop::Platform {
class HeadlessDriver;
}

namespace Mellop::Core {

class DropPatterns;

class ReplayPlayback {
public:
    // The replay, the driver, the lane patterns and the mirror flag (the session's) must outlive
    // it.
    ReplayPlayback(const Replay& replay, Platform::HeadlessDriver& driver, DropPatterns& lanes,
                   bool& mirrored);

    // Before the start is pressed: the scene's clocks as the recorded game's start found them (the
    // press's waits count from them).
    void SetClocks();
    // Right after the press.
    void Begin();
    // Runs the next recorded frame; false when none is left.
    bool Step();
    bool done() const { return next_ >= replay_.frames.size(); }
    // Frames played so far.
    std::size_t played() const { return next_; }
    const Replay& replay() const { return replay_; }

private:
    const Replay& replay_;
    Platform::HeadlessDriver& driver_;
    DropPatterns& lanes_;
    bool& mirrored_;
    std::size_t next_ = 0;
};

}  // namespace Mellop::Core
