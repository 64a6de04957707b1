#pragma once
// Turns the song position into six beat phases, one per musical interval from half a beat to four
// bars, so that decorations can move in time with the music. The music manager feeds it once per
// frame with its animation time; the dancers, the catcher and the present screen read it.
#include <array>
#include <cstdint>

namespace Mellop::Core {

// The intervals, in beats: Half 0.5, Single 1, Double 2 (two beats, half the beat rate), Bar 4,
// Bar2 8, Bar4 16.
enum class BeatSpeed : std::int32_t { Half = 0, Single = 1, Double = 2, Bar = 3, Bar2 = 4, Bar4 = 5 };

constexpr int BeatSpeedCount = 6;

class MusicBeatT {
public:
    static constexpr std::array<float, BeatSpeedCount> intervals{0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};

    // Recomputes every phase for `audioTime` seconds of song time at secPerBeat seconds per beat.
    void GetMusicTime(double audioTime, double secPerBeat);
    // The triangle phase (0 at the start, 1 in the middle, 0 at the end) when isPingPong, else the
    // saw-tooth phase (0 at the start rising to 1; negative for a negative song time). Throws
    // ArgumentOutOfRangeError ("beatSpeed") outside the enumeration.
    float GetBeatT(BeatSpeed beatSpeed, bool isPingPong) const;

    // Both start at 0 and are rewritten by every GetMusicTime.
    std::array<float, BeatSpeedCount> beatTs{};
    std::array<float, BeatSpeedCount> pingPongBeatTs{};
};

}  // namespace Mellop::Core
