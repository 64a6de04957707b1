#include "music/SongClock.h"

#include <algorithm>
#include <cmath>

namespace Mellop::Core {

// The base voice's pitch and position are not touched here; secPerBeat stays, as it belongs to the
// song.
void SongClock::Restart() {
    barNum = 0;
    loop = 0;
    speedLoop = 0;
    animationTime = 0.0f;
    audioTime = 0.0;
}

void SongClock::Follow(double d, float deltaTime, float basePitch, double frame) {
    if (d > 0.0) {
        animationTime += deltaTime * basePitch;
    }
    // When the base track loops, d falls from near the track length to near 0, so the gap exceeds
    // a frame and the animation time jumps back with it.
    if (std::abs(static_cast<double>(animationTime) - d) > frame) {
        animationTime = static_cast<float>(d);
    }
}

void SongClock::RunOnGameTime(float deltaTime) {
    animationTime += deltaTime;
}

// With 0.5 s per beat, 2.0 s gives bar 1 and 2.1 s gives bar 2.
int SongClock::BarAt(double d) const {
    return static_cast<int>(std::ceil(static_cast<float>(d) / static_cast<float>(secPerBeat) * 0.25f));
}

void SongClock::NextRound() {
    ++loop;
    speedLoop = std::min(speedLoop + 1, MaxSpeedLoop);
}

// Halfway through the second of four rounds: 0.5 / 4 + 1 / 4 = 0.375.
void SongClock::Record(double d, float trackLength, int rounds) {
    audioTime = d;
    loopProgress = static_cast<float>(d / static_cast<double>(trackLength));
    const auto n = static_cast<float>(rounds);
    songProgress = loopProgress / n + static_cast<float>(loop) / n;
}

}  // namespace Mellop::Core
