/*
 * Turns a run of taps into one latency result. Tap measures each tap against its nearest click,
 * passes over the warm-up and collects the rest; the last one needed triggers Measure, and the
 * stored result then closes the test until Reset.
 */
#include "pages/TapTest.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/LatencyBound.h"

namespace Mellop::Core {
namespace {

// Needs a sorted span with at least one value. An even count takes the mean of the middle two: 10,
// 20, 30, 40 gives 25.
double MedianOf(std::span<const double> sorted) {
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

}  // namespace

void TapTest::Tap(double clipSeconds, double secPerBeat) {
    if (result_ || secPerBeat <= 0.0) {
        return;
    }
    ++taps_;
    // With a click every 0.5 s, a tap at 1.53 belongs to the click at 1.5 and is 0.03 late; one at
    // 1.46 is 0.04 early.
    const double nearestClick = std::round(clipSeconds / secPerBeat) * secPerBeat;
    lastOffset_ = clipSeconds - nearestClick;
    if (taps_ <= WarmUpTaps) {
        return;
    }
    offsets_.push_back(*lastOffset_);
    if (static_cast<int>(offsets_.size()) == MeasuredTaps) {
        result_ = Measure(offsets_);
    }
}

void TapTest::Reset() {
    taps_ = 0;
    offsets_.clear();
    lastOffset_.reset();
    result_.reset();
}

TapTest::Result TapTest::Measure(std::vector<double> offsets) {
    std::sort(offsets.begin(), offsets.end());
    // The slips: taps further from the median than the others' spread allows. At least half the
    // taps lie within one median absolute deviation, so at least half are kept.
    const double median = MedianOf(offsets);
    std::vector<double> deviations;
    deviations.reserve(offsets.size());
    for (const double offset : offsets) {
        deviations.push_back(std::abs(offset - median));
    }
    std::sort(deviations.begin(), deviations.end());
    const double limit = OutlierDeviations * std::max(MedianOf(deviations), MinDeviation);
    const auto dropped =
        std::erase_if(offsets, [&](double offset) { return std::abs(offset - median) > limit; });

    const std::span<const double> all(offsets);
    // Erasing kept the order, so the halves need no new sort. An odd count leaves its middle value
    // out of both halves; a single offset serves as both, giving spread 0.
    const std::size_t half = offsets.size() / 2;
    const double lower = MedianOf(all.first(std::max<std::size_t>(half, 1)));
    const double upper = MedianOf(all.last(std::max<std::size_t>(half, 1)));
    return {WholeMilliseconds(MedianOf(all)), WholeMilliseconds(upper - lower), static_cast<int>(dropped)};
}

}  // namespace Mellop::Core
