#pragma once
// One whole game played headless by the autoplay bot: the gameplay scene built from the content,
// the sound pulled by the frame loop (so the music clock runs exactly one frame's worth of audio
// per frame), no drawing, a fixed frame time. It starts a game on the chosen song and difficulty
// as a tap would, lets the bot play it through the real touch input, and counts what happened,
// round by round, until the game is over or the song completed.
//
// It plays on a fresh save in a temporary folder of its own (removed afterwards), so the player's
// save is never read or written and a seeded game replays the same on every machine.
//
// The simulator (tools/mellop-sim), the whole-game tests and the benchmark run it. Nothing here
// reads the wall clock: the callers time it. One at a time: the progression store of its scene is
// the game's single instance.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameplayScene.h"
#include "core/TrackDifficulty.h"
#include "platform/Event.h"
#include "playfield/AutoplayBot.h"
#include "services/ScriptedAdService.h"

namespace Mellop::Platform {
class AudioDevice;
class HeadlessDriver;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

struct SimulationOptions {
    std::string song;   // asset name; empty: the saved choice
    std::string theme;  // asset name; empty: the saved choice (an unknown one is logged)
    TrackDifficulty difficulty = TrackDifficulty::Normal;
    AutoplayStyle bot;
    std::optional<std::uint64_t> seed;  // seeds the shared generator; none: as the game runs
    float framesPerSecond = 60.0f;
    // Mix the sound's samples (nobody hears them; the voices move the same either way).
    bool renderSound = false;
};

// What happened in one round (round index `round`, 0 in the first).
struct RoundReport {
    int round = 0;
    float pitch = 1.0f;
    int score = 0;  // points scored in the round (a perfect bonus counts in the round it is paid)
    int catches = 0;
    int drops = 0;
    int dinks = 0;
    bool perfect = false;  // no note dropped in it
};

struct SimulationReport {
    std::string song;
    TrackDifficulty difficulty = TrackDifficulty::Normal;
    std::vector<RoundReport> rounds;  // the rounds begun, in order
    int score = 0;
    int catches = 0;
    int drops = 0;
    int dinks = 0;
    int coins = 0;  // coins caught
    bool completedSong = false;
    bool perfectSong = false;
    bool gameOver = false;  // ended by an empty energy bar
    bool timedOut = false;  // neither ended within the frame limit
    float energy = 0.0f;
    std::int64_t frames = 0;        // frames of the game, from the start request to its end
    double simulatedSeconds = 0.0;  // their frame time
};

class SimulatedGame {
public:
    // Builds the scene and the bot. Throws std::invalid_argument when the song is not one of the
    // game's or the frame rate is not positive, std::runtime_error when no save folder can be made.
    explicit SimulatedGame(const SimulationOptions& options);
    ~SimulatedGame();

    // Runs until the scene is ready for a start (the store initiated, the home state shown).
    void StartUp();
    // Starts a game as a tap would (StartUp first if it has not run) and clears the counts.
    void Begin();
    // One frame of play: the bot acts, then the scene runs the frame.
    void Frame();
    // The game has begun and ended (game over or song completed).
    bool Ended() const;
    // The counts so far, with the session's state now.
    SimulationReport Report() const;
    // Begin, then frames until the game ends or maxSeconds of game time have run (0: twice the
    // song's length at pitch 1, plus a minute; a game that runs out of them has timed out).
    SimulationReport Play(double maxSeconds = 0.0);

    Gameplay& gameplay() { return *gameplay_; }
    Platform::HeadlessDriver& driver() { return *driver_; }
    Platform::AudioDevice& audio() { return *audio_; }
    AutoplayBot& bot() { return *bot_; }
    const SimulationOptions& options() const { return options_; }

private:
    void UseFreshSave();
    void Subscribe();
    RoundReport& Round();

    SimulationOptions options_;
    std::filesystem::path saveRoot_;  // the temporary folder of the save
    // The counts outlive the scene, whose events the counting listens to; the scene goes before
    // the sound output its voices play on.
    SimulationReport report_;
    int roundStartScore_ = 0;
    std::int64_t firstFrame_ = 0;
    bool started_ = false;
    bool begun_ = false;
    bool timedOut_ = false;
    std::unique_ptr<Platform::AudioDevice> audio_;
    // Adverts that answer at once: nobody watches a simulated game.
    ScriptedAdService adverts_;
    std::unique_ptr<Platform::Scene> scene_;
    std::unique_ptr<Gameplay> gameplay_;
    std::unique_ptr<Platform::HeadlessDriver> driver_;
    std::unique_ptr<AutoplayBot> bot_;
};

}  // namespace Mellop::Core
