#pragma once
// The keyboard's and the game controller's ways to steer the catcher, read once per frame from the
// platform's ControlState while a round is in play and not paused (as the touch manager reads the
// finger): what the catcher is asked to do this frame, which the catcher's controls carry out.
//
// - Left/Right (or A/D, or the d-pad) run the catcher along the floor while held, at RunSpeed, or
//   DashSpeed with Shift (or the right shoulder button) held; it stops when they are let go. The
//   run is the share of the frame each was held, so a short press moves it a short way whatever
//   the frame rate.
// - 1 to 5 send it to that lane (1 the leftmost) at the catcher's own follow speed.
// - The left stick's x is a place on the floor: -1 the left limit, 1 the right, the middle at rest
//   (Gamepads cuts a dead zone). The stick has the catcher from when it leaves the dead zone until
//   another input takes over.
// - Down or S (or the pad's south button) flips the catcher, as lifting the finger does.
//
// Whichever input steered last has the catcher; a finger on the playfield takes it from them. It
// also tallies, over the game in play, the frames each kind of input had the catcher, and writes
// the one that had it longest to the session's inputKind (a tie goes to the kind listed first).
//
// Units: world units per second for the speeds; the shares are 0 to 1.
#include <array>
#include <string_view>

#include "core/InputKind.h"
#include "platform/Component.h"
#include "platform/ControlState.h"
#include "platform/Event.h"

namespace Mellop::Core {

class GameSession;
class GameplayScreen;
class TouchManager;

class KeyControls : public Platform::Component {
public:
    // The keys, by SDL's names.
    static constexpr std::array<std::string_view, 2> LeftKeys = {"Left", "A"};
    static constexpr std::array<std::string_view, 2> RightKeys = {"Right", "D"};
    static constexpr std::array<std::string_view, 2> DashKeys = {"Left Shift", "Right Shift"};
    static constexpr std::array<std::string_view, 2> FlipKeys = {"Down", "S"};
    static constexpr std::array<std::string_view, 5> LaneKeys = {"1", "2", "3", "4", "5"};
    // World units per second. RunSpeed crosses the Mellop's floor (4.2 units between its limits on
    // the 9:16 view) in 0.6 s, as a finger's quick drag does; the dash in half that.
    static constexpr float RunSpeed = 7.0f;
    static constexpr float DashSpeed = 14.0f;

    enum class Command {
        None,   // nothing new: the catcher keeps its target
        Run,    // run by `run` (share of the frame, -1 to 1), dashing when `dash`
        Lane,   // glide to `lane` (-2 to 2)
        Stick,  // glide to the stick's place, `stick` (-1 to 1)
    };

    // This frame's ask.
    Command command = Command::None;
    float run = 0.0f;
    bool dash = false;
    int lane = 0;
    float stick = 0.0f;
    // The keys or the pad have the catcher (since they last steered, until a finger takes it).
    bool steering = false;
    // The kind of input that has the catcher.
    InputKind kind = InputKind::Touch;
    // A flip was asked for this frame.
    Platform::Event<> OnFlip;

    // Wired when the scene is built: the screen controller (is the game in play), the touch
    // manager (a finger takes the catcher) and the session (its inputKind; none: not tallied).
    const GameplayScreen* screens = nullptr;
    const TouchManager* touch = nullptr;
    GameSession* session = nullptr;

    // Reads one frame's controls (the component does it with the scene's every frame in play).
    void Read(const Platform::ControlState& controls);

    void Awake() override;
    void Update() override;

private:
    void Tally();

    bool stickHas_ = false;
    bool wasActive_ = false;
    std::array<int, InputKindCount> frames_{};
};

}  // namespace Mellop::Core
