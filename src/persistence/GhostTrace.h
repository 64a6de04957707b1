#pragma once
// The best run of a song and difficulty as the ghost follows it: from a replay's frames, where its
// catcher was and what its score was at each moment of the game. Moments are game seconds since
// the game's first frame (the sum of its frames' scaled time steps: pauses do not count), so a
// game played at another frame rate than the recorded one finds the same moment: the catcher's
// place is interpolated between the two recorded frames around it, the score is the one of the
// last recorded frame at or before it.
#include <vector>

#include "persistence/Replay.h"

namespace Mellop::Core {

class GhostTrace {
public:
    struct Moment {
        float catcherX = 0.0f;  // world units
        int score = 0;
    };

    GhostTrace() = default;
    explicit GhostTrace(const Replay& replay);

    bool empty() const { return points_.empty(); }
    // Game seconds from the first frame's start to the last frame's end.
    double length() const { return points_.empty() ? 0.0 : points_.back().seconds; }
    // The run at `seconds` since its start; before its first frame, as the first frame left it,
    // after its last, as the last did. An empty trace gives the start's (0, 0).
    Moment At(double seconds) const;

private:
    struct Point {
        double seconds = 0.0;  // the end of the frame
        float catcherX = 0.0f;
        int score = 0;
    };
    std::vector<Point> points_;
};

}  // namespace Mellop::Core
