#include "playfield/CatchPlanner.h"

#include <algorithm>
#include <cmath>

#include "playfield/CatcherSteering.h"

namespace Mellop::Core {

namespace {
// The plan's preferences, all in world units, from the most to the least wanted:
// - the worst catch's margin inside its window, up to a share of the half window (beyond that a
//   catch is safe enough);
// - little travel between the frames that matter: the catcher does not swing about riding its own
//   lag when it could stand;
// - each catch centred, the nearer ones more (weight over frames ahead);
// - travel early rather than late (it costs more the later it comes): the catcher makes its way
//   and then waits, as a player does, rather than leaving it to the last moment.
constexpr double WorstMarginWeight = 1.0;
constexpr double WorstMarginWanted = 0.6;
constexpr double TravelWeight = 0.01;
constexpr double CentringWeight = 0.1;
constexpr double LateTravel = 0.3;  // more per lag sample (0.1 s) ahead
// The unknowns are roots measured from this far left of the nearest of the drag's left limit and
// the root now, so that they stay positive.
constexpr double OriginSlack = 1.0;
}  // namespace

int CatchPlanner::KeyIndex(std::int64_t frame) const {
    return static_cast<int>(std::lower_bound(keys_.begin(), keys_.end(), frame) - keys_.begin());
}

std::optional<float> CatchPlanner::Plan(const CatcherSteering& model, float follow,
                                        std::span<const PlanTarget> targets) {
    const double root = model.root();
    if (targets.empty() || follow <= 0.0f) {
        return model.root();
    }
    const std::int64_t now = model.frame();
    const std::int64_t firstSample = model.nextSample();
    const int period = model.period();
    // The last sample of the lag taken before the catch on `frame` (one taken in that frame comes
    // after the catch is decided); nothing when the first is not due before it.
    const auto sampleBefore = [&](std::int64_t frame) -> std::optional<std::int64_t> {
        const std::int64_t last = frame - 1;
        if (last < firstSample) {
            return std::nullopt;
        }
        return firstSample + (last - firstSample) / period * period;
    };

    // The frames that matter: the next one (the step to take now), each target's and the two
    // samples of the lag before it.
    keys_.assign(1, now + 1);
    int catches = 0;
    double halfWindow = 0.0;  // the narrowest catch window's half width
    for (const PlanTarget& target : targets) {
        if (target.frame <= now) {
            return std::nullopt;  // decided already
        }
        keys_.push_back(target.frame);
        if (const std::optional<std::int64_t> sample = sampleBefore(target.frame)) {
            keys_.push_back(*sample);
            if (*sample - period >= firstSample) {
                keys_.push_back(*sample - period);
            }
        }
        if (target.aim == PlanTarget::Aim::Catch) {
            halfWindow = catches == 0 ? target.distance : std::min<double>(halfWindow, target.distance);
            ++catches;
        }
    }
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    const int roots = static_cast<int>(keys_.size());

    // The unknowns: the roots on the frames that matter, the travel to each from the one before,
    // each catch's distance from its catchable, the worst catch's margin.
    const int travels = roots;
    const int worst = roots + travels + catches;
    program_.Reset(worst + 1);
    objective_.assign(static_cast<std::size_t>(worst + 1), 0.0);

    const double origin = std::min<double>(model.leftLimit(), root) - OriginSlack;
    const double low = model.leftLimit() - origin;
    const double high = model.rightLimit() - origin;
    const double keep = 1.0 - static_cast<double>(follow);  // the share of the way left each frame

    // The follow: between two frames that matter the root ends between where aiming at the left
    // edge and aiming at the right edge the whole time would bring it.
    std::int64_t previous = now;
    for (int j = 0; j < roots; ++j) {
        const std::int64_t key = keys_[static_cast<std::size_t>(j)];
        const double stay = std::pow(keep, static_cast<double>(key - previous));
        const int travel = roots + j;
        if (j == 0) {
            const double from = root - origin;
            program_.AddRow({{j, 1.0}}, stay * from + (1.0 - stay) * high);
            program_.AddRow({{j, -1.0}}, -(stay * from + (1.0 - stay) * low));
            program_.AddRow({{j, 1.0}, {travel, -1.0}}, from);
            program_.AddRow({{j, -1.0}, {travel, -1.0}}, -from);
        } else {
            program_.AddRow({{j, 1.0}, {j - 1, -stay}}, (1.0 - stay) * high);
            program_.AddRow({{j, -1.0}, {j - 1, stay}}, -(1.0 - stay) * low);
            program_.AddRow({{j, 1.0}, {j - 1, -1.0}, {travel, -1.0}}, 0.0);
            program_.AddRow({{j, -1.0}, {j - 1, 1.0}, {travel, -1.0}}, 0.0);
        }
        objective_[static_cast<std::size_t>(travel)] =
            -TravelWeight * (1.0 + LateTravel * static_cast<double>(key - now) / period);
        previous = key;
    }

    // The catch point on each target's frame: the terms in the unknowns plus a constant.
    const double lag = model.lagFactor();
    int margin = roots + travels;
    for (const PlanTarget& target : targets) {
        terms_.clear();
        terms_.push_back({KeyIndex(target.frame), 1.0});
        double constant = origin + model.SwayAt(target.frame);
        if (const std::optional<std::int64_t> sample = sampleBefore(target.frame)) {
            terms_.push_back({KeyIndex(*sample), lag});
            constant += model.rest() + lag * origin;
            if (*sample - period >= firstSample) {
                terms_.push_back({KeyIndex(*sample - period), -lag});
                constant -= lag * origin;
            } else {
                constant -= lag * model.notedRoot();
            }
        } else {
            constant += model.body();
        }
        const double x = target.x;
        const std::size_t count = terms_.size();
        switch (target.aim) {
            case PlanTarget::Aim::Catch: {
                // |catch point - x| <= e, e + worst <= half window.
                terms_.push_back({margin, -1.0});
                program_.AddRow(terms_, x - constant);
                for (std::size_t i = 0; i < count; ++i) {
                    terms_[i].coefficient = -terms_[i].coefficient;
                }
                program_.AddRow(terms_, constant - x);
                program_.AddRow({{margin, 1.0}, {worst, 1.0}}, target.distance);
                objective_[static_cast<std::size_t>(margin)] =
                    -CentringWeight / static_cast<double>(target.frame - now);
                ++margin;
                break;
            }
            case PlanTarget::Aim::PassRight:
                for (LinearProgram::Term& term : terms_) {
                    term.coefficient = -term.coefficient;
                }
                program_.AddRow(terms_, constant - x - target.distance);
                break;
            case PlanTarget::Aim::PassLeft:
                program_.AddRow(terms_, x - target.distance - constant);
                break;
        }
    }
    if (catches > 0) {
        program_.AddRow({{worst, -1.0}}, -static_cast<double>(MinMargin));
        program_.AddRow({{worst, 1.0}}, WorstMarginWanted * halfWindow);
        objective_[static_cast<std::size_t>(worst)] = WorstMarginWeight;
    }

    const std::optional<std::vector<double>> best = program_.Maximise(objective_);
    if (!best) {
        return std::nullopt;
    }
    return static_cast<float>(best->front() + origin);
}

}  // namespace Mellop::Core
