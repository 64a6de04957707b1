#pragma once
// A player for the headless driver: it keeps a finger on the screen and drags it so that the
// catcher stands under each catchable as it reaches the catch line. It plays through the real
// touch input (the driver's pointer, in window pixels projected by the playfield camera), so the
// touch manager and the catcher do the rest, drag multiplier and edge anchor included.
//
// Styles:
// - perfect: goes for every catchable; when not all of them can be had, the notes come first and
//   a coin is gone for only where it costs no note.
// - miss:P: the same, but each catchable, when it first appears, is let fall on purpose with
//   chance P (a draw of the shared generator, so a seeded game replays): the catch point passes
//   it far enough off that it neither is caught nor touches the rim.
// - idle: never touches the screen.
// - keys: perfect, played through the keyboard (KeyControls) instead of the finger: each frame it
//   holds Left or Right (with Shift to dash) for the share of the frame that runs the root to
//   where the plan wants it next, planning with what a run can reach in a frame.
//
// It reads the pool's catchables in flight (their x, their flight progress and its rate, whether a
// coin) as a player sees them, never a note not yet dropped, and the catcher (its root, body lag,
// sway and drag anchors; see CatcherSteering). Every frame it plans the catcher's way through the
// next catchables at once (CatchPlanner), so that a long jump leaves it where the one after can
// still be reached, and steers along the first step of that way. The finger goes down as soon as
// a player's would steer: in play, and not on a UI element that takes touches (a screen sliding
// by, the pause overlay), whose press would be the element's for as long as it lasts. A finger it
// takes over that began on such an element is lifted first, away from it. Once it steers it is
// never lifted, so the catcher never flips.
//
// Use: Act() after each frame (it sets the finger for the next one), or Step() for both.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector2.h"
#include "playfield/CatchPlanner.h"
#include "playfield/CatcherSteering.h"

namespace Mellop::Platform {
class Camera;
class HeadlessDriver;
class Time;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catchable;
class Catcher;
class GameManager;
class PooledCatchables;

struct AutoplayStyle {
    enum class Mode { Perfect, RandomMiss, Idle };
    Mode mode = Mode::Perfect;
    float missChance = 0.0f;  // RandomMiss: the share of catchables let fall, 0 to 1
    // Plays through the keys instead of the finger: Left and Right held for the share of each frame
    // the run wants, Shift to dash (KeyControls), never a lane key or a flip.
    bool keys = false;

    // "perfect", "idle", "keys" (perfect through the keys) or "miss:P" with P in [0, 1]; nothing for
    // anything else.
    static std::optional<AutoplayStyle> Parse(std::string_view text);
    std::string Name() const;
};

struct AutoplayWiring {
    Platform::HeadlessDriver* driver = nullptr;
    const PooledCatchables* pool = nullptr;
    const Catcher* catcher = nullptr;
    const Platform::Camera* camera = nullptr;  // the playfield camera the touch manager projects with
    const GameManager* gameManager = nullptr;  // the catch window's width
};

class AutoplayBot {
public:
    // Every part wired; a missing one is an ArgumentOutOfRangeError naming it.
    AutoplayBot(const AutoplayWiring& wiring, AutoplayStyle style);

    // Reads the frame just run and sets the finger for the next one.
    void Act();
    // Act, then one frame of the driver.
    void Step();

    const AutoplayStyle& style() const { return style_; }
    // Catchables seen, and those of them let fall on purpose.
    int catchablesSeen() const { return seen_; }
    const CatchPlanner& planner() const { return planner_; }
    int missesChosen() const { return missesChosen_; }
    const CatcherSteering& steering() const { return steering_; }

    // The keys the keys' play holds, by SDL's names.
    static constexpr std::string_view LeftKey = "Left";
    static constexpr std::string_view RightKey = "Right";
    static constexpr std::string_view DashKey = "Left Shift";

    // The catch point passes this far beyond the rim of a catchable let fall, world units.
    static constexpr float AvoidMargin = 0.15f;
    // The catchables planned for at once: the nearest notes and the coins among them, no more
    // than the most in all.
    static constexpr std::size_t PlannedNotes = 6;
    static constexpr std::size_t MostPlanned = 14;

private:
    // One catchable on its way to the catch line.
    struct Target {
        std::int64_t frame = 0;  // the frame whose update decides the catch
        float x = 0.0f;
        float radius = 0.0f;
        bool isCoin = false;
        bool miss = false;
        std::size_t slot = 0;
    };
    // What the bot remembers of each catchable of the pool between frames.
    struct Slot {
        bool inUse = false;
        float startTime = 0.0f;
        float lastT = 0.0f;
        std::int64_t lastFrame = -1;
        bool miss = false;
        PlanTarget::Aim pass = PlanTarget::Aim::Catch;  // let fall: the side it is passed on, once chosen
        bool givenUp = false;                           // a coin that would have cost a note
    };

    void Track(std::int64_t frame);
    std::optional<std::int64_t> CrossingFrame(const Catchable& c, float rate, std::int64_t frame) const;
    // The root wanted next frame: the plan over the nearest catchables, or, when no way has them
    // all, over those that can be had, the ones let fall first, then the notes, then the coins,
    // each in the order they come. A coin left out once is given up for good.
    float PlannedRoot(PlanMotion motion);
    // The keys' play: the next frame's keys (down at its start, up after the run's share of it).
    void ActOnKeys(const Platform::Time& time);
    // A catchable as the planner takes it: a catch, or one let fall passed on the side chosen the
    // first time (the side the catch point is on, where there is room).
    PlanTarget ToPlan(const Target& t);
    float HalfWindow() const;
    // How far from a catchable let fall the catch point must be.
    float Clearance(const Target& t) const;
    // While the catcher is not steered: the finger down as a player's would be, to steer.
    void TakeFinger();
    // Whether a finger put down at this point of the window now would steer.
    bool CouldSteer(Platform::Vector2 window) const;
    // The point of the window over the catch line at this x of the playfield.
    Platform::Vector2 WindowPoint(float worldX) const;
    void PutFinger(float worldX);

    Platform::HeadlessDriver& driver_;
    const PooledCatchables& pool_;
    const Catcher& catcher_;
    const Platform::Camera& camera_;
    const GameManager& gameManager_;
    AutoplayStyle style_;
    CatcherSteering steering_;
    std::vector<Slot> slots_;
    std::vector<Target> targets_;
    CatchPlanner planner_;
    std::vector<PlanTarget> plan_;  // kept to spare an allocation per frame
    std::vector<PlanTarget> chosen_;
    float fingerX_ = 0.0f;
    bool idleSet_ = false;
    int seen_ = 0;
    int missesChosen_ = 0;
};

}  // namespace Mellop::Core
