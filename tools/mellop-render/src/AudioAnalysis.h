#pragma once
// Measurements for judging rendered clips without listening: the pitch sounding at a moment,
// how smoothly a loop wraps around, and how long a clip stays silent at its ends.
#include "AudioBuffer.h"

namespace Mellop::Render {

class AudioAnalysis {
public:
    // The fundamental frequency (Hz) around `seconds`, from the YIN difference function over a
    // short window of the left and right channels mixed; 0 when no clear pitch sounds there.
    static double PitchAt(const AudioBuffer& audio, double seconds, double minHz = 60, double maxHz = 2000);
    // The wrap-around step (last frame to first frame) divided by the largest frame-to-frame step
    // near the loop point: up to about 1 the wrap sounds like the music around it, far above 1 it
    // clicks. A step too small to hear counts as 0.
    static double SeamRatio(const AudioBuffer& audio);
    // Seconds from the start until the level first exceeds `threshold`, and from the last time it
    // does until the end.
    static double LeadingSilence(const AudioBuffer& audio, float threshold);
    static double TrailingSilence(const AudioBuffer& audio, float threshold);
    // Nearest MIDI key of a frequency (A4 = 440 Hz = 69).
    static int KeyOf(double hz);
    // Frequency (Hz) of a MIDI key.
    static double Frequency(int key);
};

}  // namespace Mellop::Render
