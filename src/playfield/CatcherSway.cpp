/*
 * Turns the music's phase into the body's sway offset, rebuilt from the curve each frame so that
 * the steering factor never builds up.
 */
#include "playfield/CatcherSway.h"

#include <algorithm>
#include <cmath>

#include "music/MusicBeatT.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

namespace {
// The sway shrinks to this share while the finger steers.
constexpr float SteeredDanceFactor = 0.2f;
}  // namespace

void CatcherSway::Update() {
    Catcher& c = catcher_;
    // Half an interval is added so the curve's middle falls where the music's phase wraps: 0
    // becomes 0.5, and 0.75 becomes 0.25.
    const float shifted = c.beat->GetBeatT(BeatSpeed::Double, false) + 0.5f;
    const float b = std::clamp(shifted - std::floor(shifted), 0.0f, 1.0f);
    // A phase lower than last frame's means it has wrapped, so the next swing goes the other way.
    if (b < c.beatT) {
        c.danceDir = -c.danceDir;
    }
    c.beatT = b;
    const float v = c.danceCurve.Evaluate(c.beatT);
    c.dancePos = {v * c.danceAmount.x * c.danceDir, v * c.danceAmount.y};
    if (c.state == Catcher::State::InControl) {
        c.dancePos.x *= SteeredDanceFactor;
    }
}

}  // namespace Mellop::Core
