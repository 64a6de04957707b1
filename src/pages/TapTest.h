#pragma once
// The tap test of the latency page: the player taps along with the calibration clip's clicks, and
// the offset of each tap from its nearest click tells how late the clicks are heard. The first
// WarmUpTaps taps are not counted (the player finds the beat). Of the next MeasuredTaps, a slip
// (a tap far from the others: more than OutlierDeviations median absolute deviations from their
// median, never less than MinDeviation) is dropped, and the rest give the median offset and its
// spread, the interquartile range. A spread over MaxSpreadMs says the taps were too irregular to
// trust, and the result is refused.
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
    // A tap further than this many median absolute deviations from the median is a slip: three
    // keeps every tap of a steady hand and drops the odd one that missed the beat.
    static constexpr double OutlierDeviations = 3.0;
    // The least deviation taken, seconds: taps within 15 ms of the median always count. Even a
    // steady player scatters by 10 ms or more; a deviation under 5 ms is taps that agree to the
    // event timestamps' millisecond, which must not make every other tap a slip.
    static constexpr double MinDeviation = 0.005;

    struct Result {
        int medianMs = 0;  // how late the taps came after the clicks
        int spreadMs = 0;  // interquartile range of the measured offsets
        int dropped = 0;   // measured taps left out as slips
        bool accepted() const { return spreadMs <= MaxSpreadMs; }
    };

    // A tap at `clipSeconds` of a clip with a click every `secPerBeat` seconds from 0. Taps after
    // the result is in are ignored until Reset.
    void Tap(double clipSeconds, double secPerBeat);
    // Forgets every tap.
    void Reset();

    // Taps counted so far, warm-up included (at most WarmUpTaps + MeasuredTaps).
    int taps() const { return taps_; }
    // The offset of the last tap counted (warm-up included), seconds; none since Reset.
    std::optional<double> lastOffset() const { return lastOffset_; }
    // The result once the measured taps are in; none before.
    std::optional<Result> result() const { return result_; }

    // The median and interquartile range of offsets in seconds (at least one), in whole ms, once
    // the slips are dropped: the quartiles are medians of the lower and the upper half.
    static Result Measure(std::vector<double> offsets);

private:
    int taps_ = 0;
    std::vector<double> offsets_;
    std::optional<double> lastOffset_;
    std::optional<Result> result_;
};

}  // namespace Mellop::Core
