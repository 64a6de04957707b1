#include "persistence/GhostTrace.h"

#include <algorithm>

namespace Mellop::Core {

namespace {
// The trace keeps the catcher's place in thousandths of a world unit.
constexpr float UnitsPerMilli = 0.001f;
}  // namespace

GhostTrace::GhostTrace(const Replay& replay) {
    points_.reserve(replay.frames.size());
    double seconds = 0.0;
    for (const ReplayFrame& frame : replay.frames) {
        // A damaged file can hold a negative step; time never runs back.
        seconds += std::max(0.0, static_cast<double>(frame.gameSeconds));
        points_.push_back({seconds, static_cast<float>(frame.catcherMilli) * UnitsPerMilli, frame.score});
    }
}

GhostTrace::Moment GhostTrace::At(double seconds) const {
    if (points_.empty()) {
        return {};
    }
    // The first frame ending after the moment; the one before it ended at or before.
    const auto after = std::upper_bound(points_.begin(), points_.end(), seconds,
                                        [](double s, const Point& p) { return s < p.seconds; });
    if (after == points_.begin()) {
        return {after->catcherX, after->score};
    }
    const Point& before = *(after - 1);
    if (after == points_.end()) {
        return {before.catcherX, before.score};
    }
    const double span = after->seconds - before.seconds;
    const float share = span > 0.0 ? static_cast<float>((seconds - before.seconds) / span) : 0.0f;
    return {before.catcherX + (after->catcherX - before.catcherX) * share, before.score};
}

}  // namespace Mellop::Core
