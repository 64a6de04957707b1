/*
 * Turns single taps into a delay and a spread: Tap keeps each measured tap's signed distance from
 * the nearest click, and the last one hands them all to Measure, whose result then stands until
 * Reset.
 */
#include "pages/TapTest.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/LatencyBound.h"

namespace Mellop::Core {
namespace {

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
    if (taps_ <= WarmUpTaps) {
        return;
    }
    // With a beat of 0.5 s, a tap at 1.6 s is 3.2 beats in, rounds to click 3 at 1.5 s and gives
    // +0.1 s.
    const double nearestClick = std::round(clipSeconds / secPerBeat) * secPerBeat;
    offsets_.push_back(clipSeconds - nearestClick);
    if (static_cast<int>(offsets_.size()) == MeasuredTaps) {
        result_ = Measure(offsets_);
    }
}

void TapTest::Reset() {
    taps_ = 0;
    offsets_.clear();
    result_.reset();
}

TapTest::Result TapTest::Measure(std::vector<double> offsets) {
    std::sort(offsets.begin(), offsets.end());
    const std::span<const double> all(offsets);
    const std::size_t half = offsets.size() / 2;
    // An odd count leaves the middle offset out of both halves; max keeps a single offset from
    // giving empty ones.
    const double lower = MedianOf(all.first(std::max<std::size_t>(half, 1)));
    const double upper = MedianOf(all.last(std::max<std::size_t>(half, 1)));
    return {WholeMilliseconds(MedianOf(all)), WholeMilliseconds(upper - lower)};
}

}  // namespace Mellop::Core
