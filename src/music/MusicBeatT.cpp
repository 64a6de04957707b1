/*
 * Turns song time into saw-tooth and triangle phases for each interval; GetMusicTime fills both
 * arrays and GetBeatT just looks up the last result.
 */
#include "music/MusicBeatT.h"

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"

namespace Mellop::Core {
namespace {
// Phase within the interval: the remainder keeps the sign of the song time.
float Phase(double audioTime, double secPerBeat, std::size_t k) {
    // The interval in seconds: at 0.5 s per beat a Bar lasts 2 s, so song time 5 gives 1 / 2 =
    // 0.5.
    const double a = static_cast<double>(MusicBeatT::intervals[k]) * secPerBeat;
    return static_cast<float>(std::fmod(audioTime, a) / a);
}
}  // namespace

void MusicBeatT::GetMusicTime(double audioTime, double secPerBeat) {
    for (std::size_t k = 0; k < BeatSpeedCount; ++k) {
        beatTs[k] = Phase(audioTime, secPerBeat, k);
    }
    for (std::size_t k = 0; k < BeatSpeedCount; ++k) {
        const float b = 2.0f * Phase(audioTime, secPerBeat, k);
        // Wraps the doubled phase into 0 to 2 with floor, so negative times fold properly too:
        // phase -0.25 gives b = -0.5, r = 1.5 and a triangle value of 0.5.
        const float r = std::clamp(b - 2.0f * std::floor(b * 0.5f), 0.0f, 2.0f);
        pingPongBeatTs[k] = 1.0f - std::fabs(r - 1.0f);
    }
}

float MusicBeatT::GetBeatT(BeatSpeed beatSpeed, bool isPingPong) const {
    Platform::RequireInRange(beatSpeed, BeatSpeedCount, "beatSpeed");
    const auto k = static_cast<std::size_t>(beatSpeed);
    return isPingPong ? pingPongBeatTs[k] : beatTs[k];
}

}  // namespace Mellop::Core
