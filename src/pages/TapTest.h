#pragma once
// The tap test of the latency page: the player taps along with the calibration clip's clicks, and
// the offset of each tap from its nearest click tells how late the clicks are heard. The first
// WarmUpTaps taps are not counted (the player finds the beat); the next MeasuredTaps give the
// median offset and its spread, the interquartile range. A spread over MaxSpreadMs says the taps
// were too irregular to trust, and the result is refused.
//
// Offsets are seconds of clip time, positive when the tap comes after the click, within half a
// beat either way. Results are whole milliseconds.
#include <optional>
#include <vector>

namespace Mellop::Core {

class TapTest {
public:
    static constexpr int WarmUpTaps = 4;
    static constexpr int MeasuredTaps = 16;
    static constexpr int MaxSpreadMs = 40;

    struct Result {
        int medianMs = 0;  // how late the taps came after the clicks
        int spreadMs = 0;  // interquartile range of the measured offsets
        bool accepted() const { return spreadMs <= MaxSpreadMs; }
    };

    // A tap at `clipSeconds` of a clip with a click every `secPerBeat` seconds from 0. Taps after
    // the result is in are ignored until Reset.
    void Tap(double clipSeconds, double secPerBeat);
    // Forgets every tap.
    void Reset();

    // Taps counted so far, warm-up included (at most WarmUpTaps + MeasuredTaps).
    int taps() const { return taps_; }
    // The result once the measured taps are in; none before.
    std::optional<Result> result() const { return result_; }

    // The median and interquartile range of offsets in seconds (at least one), in whole ms: the
    // quartiles are medians of the lower and the upper half.
    static Result Measure(std::vector<double> offsets);

private:
    int taps_ = 0;
    std::vector<double> offsets_;
    std::optional<Result> result_;
};

}  // namespace Mellop::Core
