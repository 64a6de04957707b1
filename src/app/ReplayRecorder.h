#pragma once
// Records every game of the scene it is built on: from the frame after the start request to the
// frame the game ends in (the energy ran out, the song was completed, the player left), each
// frame's time step, the sound output's samples mixed before it, the finger as the frame latched
// it, the draws others made from the shared random stream between frames, and after it the
// catcher's place and the score (the ghost's trace). At the end it hands the replay to the shelf
// (when there is one) and to OnRecorded.
//
// It only reads the game; it never writes the save and the game never waits on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "persistence/Replay.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class AudioDevice;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class DropPatterns;
class GameManager;
class GameSession;
class GameSettings;
class MusicManager;
class PracticeRun;
class ProgressStore;
class ReplayShelf;

// What the recorder reads; all but the audio output, the store, the catcher and the shelf are
// required and must outlive it.
struct ReplayRecorderNeeds {
    Platform::Scene* scene = nullptr;
    GameManager* manager = nullptr;
    GameSession* session = nullptr;
    MusicManager* music = nullptr;
    GameSettings* settings = nullptr;
    ProgressStore* progress = nullptr;
    Catcher* catcher = nullptr;
    DropPatterns* dropPatterns = nullptr;    // none: no lanes in hand are recorded
    Platform::AudioDevice* audio = nullptr;  // none: no samples are counted
    ReplayShelf* shelf = nullptr;            // none: nothing is kept
    const PracticeRun* practice = nullptr;   // a practice run is not recorded; none: every game is
    std::string contentVersion;
    std::string gameVersion;
};

class ReplayRecorder {
public:
    // Throws std::invalid_argument when a required need is missing.
    explicit ReplayRecorder(ReplayRecorderNeeds needs);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Raised with each finished replay (after the shelf has it).
    Platform::Event<const Replay&> OnRecorded;

    // Stops recording until Resume: a replay being watched is not a game played.
    void Suspend() {
        suspended_ = true;
        recording_.reset();
        pending_ = false;
    }
    void Resume() { suspended_ = false; }
    bool recording() const { return recording_ != nullptr; }
    // The last replay finished, if any.
    const std::optional<Replay>& last() const { return last_; }

private:
    void BeginGame();
    void OnInputLatched();
    void OnLateUpdate();
    void OnFrameEnd();
    void Finish();

    ReplayRecorderNeeds needs_;
    Platform::Scene& scene_;
    std::unique_ptr<Replay> recording_;
    std::optional<Replay> last_;
    bool pending_ = false;  // a start was asked for: record from the next frame on
    bool suspended_ = false;
    bool ending_ = false;  // the game ended in this frame: finish once it is over
    bool leftFromPause_ = false;
    std::int64_t lastClock_ = 0;
    double lastTime_ = 0.0, lastUnscaledTime_ = 0.0, lastRealtime_ = 0.0;  // the clocks at the last frame end
    std::uint64_t drawsAtFrameEnd_ = 0;
    std::uint64_t newGame_ = 0, gameOver_ = 0, showEnd_ = 0, trackEnd_ = 0, catch_ = 0, drop_ = 0;
    std::uint64_t latched_ = 0, late_ = 0, frameEnd_ = 0;
    int catches_ = 0;
    int drops_ = 0;
};

}  // namespace Mellop::Core
