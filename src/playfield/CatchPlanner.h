#pragma once
// The autoplay bot's plan: where the catcher's root must be on the coming frames so that its catch
// point meets every catchable it is given (under a catch, or clear of one let fall), worked out
// with the steering model (CatcherSteering) as one linear program.
//
// The unknowns are the root on the frames that matter: the next frame, each catchable's frame and
// the two samples of the body's lag before it. Between two of them the root can end anywhere from
// what the follow gives when aiming at one edge the whole time to what it gives aiming at the
// other, and the catch point on a catchable's frame is root + rest offset + lag x (root at the
// last sample - root at the one before) + sway. Of the ways that meet every catchable it prefers,
// in this order, a safe margin at the worst catch, little travel, well centred catches and an
// early start towards each catch.
//
// A solved plan is kept and followed on in the frames after: while its targets (less those decided
// since, in whatever order they come) and what it read of the model stay as they were, the sways it expected
// stay within a hair and the root is where the plan put it, the root is steered on towards the plan's root on
// the next frame that matters, aiming at one place the whole way (which the follow allows), and
// the program is not solved again. Catches are decided on the frames that matter only, so the
// plan's catches stand; a changed target or a root the catcher did not reach solves afresh. A set
// of targets that no way met is not solved again in the same frame.
//
// Units: world units, the scene's frames.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "playfield/LinearProgram.h"

namespace Mellop::Core {

class CatcherSteering;

struct PlanTarget {
    enum class Aim { Catch, PassLeft, PassRight };
    std::int64_t frame = 0;  // the frame whose update decides it, after the one last observed
    float x = 0.0f;
    Aim aim = Aim::Catch;
    // Catch: the half width of the catch window. PassLeft or PassRight: how far to that side of x
    // the catch point must be at least.
    float distance = 0.0f;
};

// How the root can move from one frame to the next: gliding a share `follow` (0 to 1) of the way
// to a target it may put anywhere (the finger), or running at most `step` world units either way
// (the keys: a run of any length up to the dash's in one frame).
struct PlanMotion {
    float follow = 0.0f;
    float step = 0.0f;  // > 0: a run

    static PlanMotion Glide(float follow) { return {follow, 0.0f}; }
    static PlanMotion Run(float step) { return {0.0f, step}; }
    bool runs() const { return step > 0.0f; }
    bool operator==(const PlanMotion&) const = default;
};

class CatchPlanner {
public:
    // The catch point is at least this far inside the window at every planned catch (float
    // rounding and the sway's small mispredictions).
    static constexpr float MinMargin = 0.004f;

    // The root wanted on the frame after the one the model last observed, so that the rest of the
    // way still meets every target; the root's share of the way to its target each frame is
    // `follow` (0 to 1). Nothing when no way meets them all. No targets: the root stays.
    std::optional<float> Plan(const CatcherSteering& model, float follow,
                              std::span<const PlanTarget> targets) {
        return Plan(model, PlanMotion::Glide(follow), targets);
    }
    // The same for either way of moving.
    std::optional<float> Plan(const CatcherSteering& model, PlanMotion motion,
                              std::span<const PlanTarget> targets);

    // Programs solved, and frames a kept plan was followed on, since the planner was made.
    long long solves() const { return solves_; }
    long long followedOn() const { return followedOn_; }

private:
    // A solved plan and what it read of the model.
    struct Kept {
        std::int64_t frame = 0;  // the model's frame when it was solved
        PlanMotion motion;
        std::vector<PlanTarget> targets;
        std::vector<float> sways;  // the sway expected on each target's frame
        bool phaseKnown = false;
        std::int64_t nextSample = 0;
        int period = 0;
        float rest = 0.0f;
        float lag = 0.0f;
        float leftLimit = 0.0f;
        float rightLimit = 0.0f;
        std::vector<double> roots;  // the root planned on each frame that matters (keys_, which only
                                    // a solve changes)
        float aim = 0.0f;           // the root last wanted, on the frame after the one seen
    };

    static bool Same(const PlanTarget& a, const PlanTarget& b);
    // Frame order, then x, aim and distance: one order for any set of targets.
    static bool Earlier(const PlanTarget& a, const PlanTarget& b);
    // The targets in that order (in sorted_, until the next call).
    std::span<const PlanTarget> InOrder(std::span<const PlanTarget> targets);
    int KeyIndex(std::int64_t frame) const;
    std::optional<float> Solve(const CatcherSteering& model, PlanMotion motion,
                               std::span<const PlanTarget> targets);
    // The root wanted next frame on the kept plan's way, when the plan still holds.
    std::optional<float> FollowOn(const CatcherSteering& model, PlanMotion motion,
                                  std::span<const PlanTarget> targets) const;
    bool StillHolds(const CatcherSteering& model, PlanMotion motion,
                    std::span<const PlanTarget> targets) const;
    void Keep(const CatcherSteering& model, PlanMotion motion, std::span<const PlanTarget> targets,
              std::span<const double> unknowns, double origin);

    LinearProgram program_;
    std::vector<std::int64_t> keys_;  // the frames whose root is an unknown, ascending
    std::vector<LinearProgram::Term> terms_;
    std::vector<double> objective_;
    Kept kept_;
    bool haveKept_ = false;
    std::vector<PlanTarget> sorted_;
    // The last set that no way met (in frame order), the frame and the motion it was asked for in.
    std::vector<PlanTarget> failed_;
    std::int64_t failedFrame_ = -1;
    PlanMotion failedMotion_;
    long long solves_ = 0;
    long long followedOn_ = 0;
};

}  // namespace Mellop::Core
