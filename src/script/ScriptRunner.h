#pragma once
// Runs a test script against the real game, headless: the gameplay scene built as the window
// builds it (GameplayScene::Build, after the window's start-up), the sound pulled by the frame
// loop (one frame's worth mixed per frame, so the music clock runs as in the game), frames of a
// fixed length (60 per second unless the script says otherwise), and an off-screen picture of the
// chosen size, letterboxed as the window is (the view is the largest 9:16 rectangle in it), that
// is drawn only when the script takes a picture.
//
// The finger, the keys, the game controller and the window's focus reach the game as the window's
// do: the finger through the driver's pointer (in window pixels of the view), the keys through the
// driver's keys into the scene's input, a virtual controller (SDL's virtual joystick) through the
// controllers the driver polls, and the focus through DesktopControls. The autoplay bot can take the finger
// over. `state`, `until` and `expect` read the game through GameStateReport.
//
// The save and the log go to the given data directory, or to a temporary folder of the run's own
// that is removed with the runner. One at a time: the scene's single instances are the game's.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/ReplayShelf.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/RunFolder.h"
#include "platform/Vector2.h"
#include "script/ScriptCommand.h"
#include "script/ScriptOptions.h"

namespace Mellop::Platform {
class AudioDevice;
class Gamepads;
class Graphics;
class VirtualGamepad;
class HeadlessDriver;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AppStart;
class AutoplayBot;
class DesktopControls;
class GameStateReport;

class ScriptRunner {
public:
    // Exit statuses of the program.
    static constexpr int Succeeded = 0;
    static constexpr int Failed = 1;    // a command failed
    static constexpr int BadUsage = 2;  // bad options, or a script that cannot be read or parsed

    // Reads and checks the script, then runs it; the status to exit with. Messages go to err,
    // state lines to out.
    static int Main(const ScriptOptions& options, std::ostream& out, std::ostream& err);

    // Sets the run up and builds the scene. Throws std::runtime_error when there is no folder for
    // the data or no off-screen view, and whatever GameplayScene::Build throws.
    explicit ScriptRunner(const ScriptOptions& options);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands in order, stopping at `quit`, Escape or the first failure ("line N: why"
    // on err): Succeeded or Failed. A quit signal (Platform::QuitSignals) stops it after the frame
    // it came in and closes the game as `quit` does: QuitSignals::ExitStatus of the signal.
    int Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err);

private:
    // What a command found wrong; nothing when it ran.
    using Outcome = std::optional<std::string>;

    Outcome Execute(const ScriptCommand& c, std::ostream& out);
    // One frame: the bot acts, then the scene runs, for the hitch's length if one is due. None
    // once the game is closing.
    void Frame();
    // A quit signal came: the run stops as at `quit`.
    void NoteQuitSignal();
    // Watches a replay from home to its end in the run's own scene, recording nothing.
    Outcome Watch(const std::string& file);
    // The state now: the game's, or the splash's while it loads the game; with the layout only
    // when asked, since measuring it lays every text out.
    nlohmann::json State(bool withLayout) const;
    float NextFrameTime() const;
    // Frames for about `seconds` (rounded to whole frames); before each, `beforeFrame` gets the
    // share of the time that frame ends at (1 on the last).
    void RunFor(double seconds, const std::function<void(double)>& beforeFrame = {});
    // The finger, in reference pixels.
    void SetFinger(bool down, Platform::Vector2 reference);
    void TapAt(Platform::Vector2 window);
    Outcome Press(const std::string& name);
    // The virtual game controller: attached, pulled out, its stick and buttons.
    Outcome Pad(const ScriptCommand& c);
    // Frames until the check holds, paced to the wall clock while a fetch is under way.
    Outcome Until(const ScriptCommand& c);
    // Whether the remote configuration is still being fetched.
    static bool FetchPending();
    // Whether the state's key matches the value, and if not, what the state says instead.
    Outcome Check(const ScriptCommand& c) const;
    Outcome Shot(const std::string& name);
    Outcome SetBot(const std::optional<AutoplayStyle>& style);
    // Makes the run's folder and points the storage at it; how many folders of stopped runs went.
    int UseStorage();

    ScriptOptions options_;
    Platform::RunFolder temporary_;  // the run's own folder, removed at the end
    // Declared in the order they are built, so they go in reverse: the scene before its view and
    // the sound output its voices play on.
    // The replays of the run's games, kept beside its save; they outlive the scene.
    Platform::FileReplacer replayWriter_;
    Platform::FileReader replayReader_;
    std::unique_ptr<ReplayShelf> replays_;
    std::unique_ptr<Platform::AudioDevice> audio_;
    std::unique_ptr<Platform::Graphics> graphics_;
    std::unique_ptr<Platform::Scene> scene_;
    std::unique_ptr<AppStart> app_;
    std::unique_ptr<Platform::HeadlessDriver> driver_;
    std::unique_ptr<GameStateReport> report_;
    std::unique_ptr<DesktopControls> controls_;
    std::unique_ptr<AutoplayBot> bot_;
    // Made at the first `pad attach`: the controllers polled, and the run's own.
    std::unique_ptr<Platform::Gamepads> pads_;
    std::unique_ptr<Platform::VirtualGamepad> virtualPad_;
    float frameTime_;
    std::optional<float> hitch_;
    double secondsRun_ = 0.0;
    bool fingerDown_ = false;
    Platform::Vector2 finger_;  // window pixels
    bool quit_ = false;
};

}  // namespace Mellop::Core
