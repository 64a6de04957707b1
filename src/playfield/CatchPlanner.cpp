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
// A kept plan is followed on while the root is this near where the plan put it and each target's
// expected sway this near what the plan read: a fortieth of the catch margin (MinMargin).
constexpr float FollowTolerance = 1e-4f;
}  // namespace

bool CatchPlanner::Same(const PlanTarget& a, const PlanTarget& b) {
    return a.frame == b.frame && a.x == b.x && a.aim == b.aim && a.distance == b.distance;
}

bool CatchPlanner::Earlier(const PlanTarget& a, const PlanTarget& b) {
    if (a.frame != b.frame) {
        return a.frame < b.frame;
    }
    if (a.x != b.x) {
        return a.x < b.x;
    }
    if (a.aim != b.aim) {
        return a.aim < b.aim;
    }
    return a.distance < b.distance;
}

std::span<const PlanTarget> CatchPlanner::InOrder(std::span<const PlanTarget> targets) {
    sorted_.assign(targets.begin(), targets.end());
    std::sort(sorted_.begin(), sorted_.end(), Earlier);
    return sorted_;
}

int CatchPlanner::KeyIndex(std::int64_t frame) const {
    return static_cast<int>(std::lower_bound(keys_.begin(), keys_.end(), frame) - keys_.begin());
}

std::optional<float> CatchPlanner::Plan(const CatcherSteering& model, PlanMotion motion,
                                        std::span<const PlanTarget> targets) {
    if (targets.empty() || (motion.follow <= 0.0f && !motion.runs())) {
        haveKept_ = false;
        return model.root();
    }
    // What a plan depends on is which targets it has, not the order they were handed in.
    const std::span<const PlanTarget> ordered = InOrder(targets);
    if (haveKept_) {
        if (const std::optional<float> aim = FollowOn(model, motion, ordered)) {
            ++followedOn_;
            kept_.aim = *aim;
            return aim;
        }
    }
    // The bot, when not all can be had, comes back in the same frame to a set it asked for
    // before: no way meets it still.
    const bool failedBefore =
        failedFrame_ == model.frame() && failedMotion_ == motion &&
        std::equal(ordered.begin(), ordered.end(), failed_.begin(), failed_.end(), Same);
    if (failedBefore) {
        return std::nullopt;
    }
    haveKept_ = false;
    ++solves_;
    const std::optional<float> aim = Solve(model, motion, targets);
    if (!aim) {
        failedFrame_ = model.frame();
        failedMotion_ = motion;
        const std::span<const PlanTarget> failed = InOrder(targets);
        failed_.assign(failed.begin(), failed.end());
    }
    return aim;
}

bool CatchPlanner::StillHolds(const CatcherSteering& model, PlanMotion motion,
                              std::span<const PlanTarget> targets) const {
    const Kept& k = kept_;
    const std::int64_t now = model.frame();
    // The targets decided since the plan was made are gone from the front; the rest are its own.
    const auto open =
        std::find_if(k.targets.begin(), k.targets.end(), [&](const PlanTarget& t) { return t.frame > now; });
    // A lag sample taken since on a frame that does not matter leaves the plan as it was: the
    // samples on the frames that matter are its unknowns.
    const bool samplesInStep = model.phaseKnown() && k.phaseKnown && model.period() == k.period &&
                               model.nextSample() >= k.nextSample &&
                               (model.nextSample() - k.nextSample) % k.period == 0;
    if (now <= k.frame || motion != k.motion || !samplesInStep || model.rest() != k.rest ||
        model.lagFactor() != k.lag || model.leftLimit() != k.leftLimit ||
        model.rightLimit() != k.rightLimit || std::fabs(model.root() - k.aim) > FollowTolerance ||
        !std::equal(targets.begin(), targets.end(), open, k.targets.end(), Same)) {
        return false;
    }
    const std::size_t first = static_cast<std::size_t>(open - k.targets.begin());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (std::fabs(model.SwayAt(targets[i].frame) - k.sways[first + i]) > FollowTolerance) {
            return false;
        }
    }
    return true;
}

std::optional<float> CatchPlanner::FollowOn(const CatcherSteering& model, PlanMotion motion,
                                            std::span<const PlanTarget> targets) const {
    if (!StillHolds(model, motion, targets)) {
        return std::nullopt;
    }
    const std::int64_t now = model.frame();
    const auto next = std::lower_bound(keys_.begin(), keys_.end(), now + 1);
    if (next == keys_.end()) {
        return std::nullopt;
    }
    // Aiming at one place from now to the next frame that matters brings the root there:
    // root on that frame = stay x root now + (1 - stay) x place.
    const double root = model.root();
    const double goal = kept_.roots[static_cast<std::size_t>(next - keys_.begin())];
    if (motion.runs()) {
        // A run at an even pace from now to the next frame that matters gets there, since the
        // plan keeps each stretch within a run's reach.
        const double share = (goal - root) / static_cast<double>(*next - now);
        const double step = static_cast<double>(motion.step);
        return static_cast<float>(root + std::clamp(share, -step, step));
    }
    const float follow = motion.follow;
    const double stay = std::pow(1.0 - static_cast<double>(follow), static_cast<double>(*next - now));
    const double place =
        std::clamp((goal - stay * root) / (1.0 - stay), static_cast<double>(model.leftLimit()),
                   static_cast<double>(model.rightLimit()));
    return static_cast<float>(root + static_cast<double>(follow) * (place - root));
}

void CatchPlanner::Keep(const CatcherSteering& model, PlanMotion motion, std::span<const PlanTarget> targets,
                        std::span<const double> unknowns, double origin) {
    Kept& k = kept_;
    k.frame = model.frame();
    k.motion = motion;
    // In frame order, as the plans it is held to come (those decided since are at the front).
    const std::span<const PlanTarget> ordered = InOrder(targets);
    k.targets.assign(ordered.begin(), ordered.end());
    k.sways.clear();
    for (const PlanTarget& target : k.targets) {
        k.sways.push_back(model.SwayAt(target.frame));
    }
    k.phaseKnown = model.phaseKnown();
    k.nextSample = model.nextSample();
    k.period = model.period();
    k.rest = model.rest();
    k.lag = model.lagFactor();
    k.leftLimit = model.leftLimit();
    k.rightLimit = model.rightLimit();
    k.roots.clear();
    for (std::size_t j = 0; j < keys_.size(); ++j) {
        k.roots.push_back(unknowns[j] + origin);
    }
    k.aim = static_cast<float>(k.roots.front());
    haveKept_ = true;
}

std::optional<float> CatchPlanner::Solve(const CatcherSteering& model, PlanMotion motion,
                                         std::span<const PlanTarget> targets) {
    const double root = model.root();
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
    const double keep = 1.0 - static_cast<double>(motion.follow);  // the share of the way left each frame

    // The follow: between two frames that matter the root ends between where aiming at the left
    // edge and aiming at the right edge the whole time would bring it. A run: within the run's
    // reach of where it was, inside the limits.
    std::int64_t previous = now;
    for (int j = 0; j < roots; ++j) {
        const std::int64_t key = keys_[static_cast<std::size_t>(j)];
        const int travel = roots + j;
        if (motion.runs()) {
            const double reach = static_cast<double>(motion.step) * static_cast<double>(key - previous);
            program_.AddRow({{j, 1.0}}, high);
            program_.AddRow({{j, -1.0}}, -low);
            if (j == 0) {
                const double from = root - origin;
                program_.AddRow({{j, 1.0}}, from + reach);
                program_.AddRow({{j, -1.0}}, -(from - reach));
                program_.AddRow({{j, 1.0}, {travel, -1.0}}, from);
                program_.AddRow({{j, -1.0}, {travel, -1.0}}, -from);
            } else {
                program_.AddRow({{j, 1.0}, {j - 1, -1.0}}, reach);
                program_.AddRow({{j, -1.0}, {j - 1, 1.0}}, reach);
                program_.AddRow({{j, 1.0}, {j - 1, -1.0}, {travel, -1.0}}, 0.0);
                program_.AddRow({{j, -1.0}, {j - 1, 1.0}, {travel, -1.0}}, 0.0);
            }
        } else {
            const double stay = std::pow(keep, static_cast<double>(key - previous));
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
    Keep(model, motion, targets, *best, origin);
    return static_cast<float>(best->front() + origin);
}

}  // namespace Mellop::Core
