/*
 * Replays a recorded game on a fresh SimulatedGame and compares the outcome with the replay's
 * header. The byte overload decodes and hands over to the other, which checks the content version,
 * builds the scene, applies the recorded settings and steps a ReplayPlayback to its end. The
 * verdict starts as Refused, so every early return only has to fill in the problem.
 */
#include "app/ReplayVerifier.h"

#include <cmath>
#include <stdexcept>

#include "app/ReplayPlayback.h"
#include "app/SimulatedGame.h"
#include "content/ContentVersion.h"
#include "core/GameSession.h"
#include "persistence/ReplayFile.h"
#include "persistence/SaveSystem.h"
#include "platform/ContentRoot.h"
#include "platform/HeadlessDriver.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

namespace {
constexpr float StartUpFramesPerSecond = 60.0f;

// Uses the first frame's duration when it lies between 0.001 and 1 second: 0.02 gives 50 frames
// per second. An empty replay, or a duration outside that range, gives 60, so the rate is always
// positive, as SimulatedGame requires.
float StartUpFrameRate(const Replay& replay) {
    const float seconds = replay.frames.empty() ? 0.0f : replay.frames.front().seconds;
    return seconds >= 1.0f / 1000.0f && seconds <= 1.0f ? 1.0f / seconds : StartUpFramesPerSecond;
}
constexpr float MilliPerUnit = 1000.0f;
}  // namespace

std::string ReplayVerifier::CurrentContentVersion() {
    return ContentVersion::Of(Platform::ContentRoot::Path());
}

ReplayVerdict ReplayVerifier::Verify(std::span<const std::uint8_t> bytes) {
    ReplayRead read = ReplayFile::Decode(bytes);
    if (!read.replay) {
        ReplayVerdict verdict;
        verdict.problem = "the replay does not read: " + read.problem;
        return verdict;
    }
    return Verify(*read.replay);
}

ReplayVerdict ReplayVerifier::Verify(const Replay& replay) {
    ReplayVerdict verdict;
    verdict.recorded = replay.header;
    verdict.frames = replay.frames.size();
    const std::string content = CurrentContentVersion();
    if (replay.header.contentVersion != content) {
        verdict.problem = "the replay was played on content " + replay.header.contentVersion +
                          ", not on this game's (" + content + "): it is not judged";
        return verdict;
    }
    SimulationOptions options;
    options.song = replay.header.song;
    options.theme = replay.header.theme;
    options.difficulty = replay.header.difficulty;
    options.bot = *AutoplayStyle::Parse("idle");
    // The scene starts up at the recorded game's own frame rate, as a simulated game does.
    options.framesPerSecond = StartUpFrameRate(replay);
    // Held in an optional so that only construction sits inside the try: an unknown song is
    // refused, while a std::runtime_error, such as no free save folder, reaches the caller.
    std::optional<SimulatedGame> game;
    try {
        game.emplace(options);
    } catch (const std::invalid_argument& e) {
        verdict.problem = std::string("the replay cannot be played: ") + e.what();
        return verdict;
    }
    game->StartUp();
    // The settings it was played with, in the simulated game's own save.
    SaveSystem& store = *game->gameplay().persistence.saveSystem;
    // Set after StartUp, which waits for the store; Begin calls StartUp again, but that returns at
    // once.
    store.SetTouchMultiplier(replay.header.touchMultiplier);
    store.SetLatencyCompensation(replay.header.latencySeconds);
    Gameplay& played = game->gameplay();
    ReplayPlayback playback(replay, game->driver(), *played.dropPatterns, played.session->flipSequence);
    playback.SetClocks();
    game->Begin();
    playback.Begin();
    const Gameplay& g = game->gameplay();
    // SimulatedGame's Frame is not used here, so its bot never acts; the counts still grow through
    // the event subscriptions.
    while (playback.Step()) {
        const ReplayFrame& recorded = replay.frames[playback.played() - 1];
        const float x = g.playfield.catcher != nullptr ? g.playfield.catcher->transform().position().x : 0.0f;
        // Compared in whole thousandths, as recorded: 1.25 becomes 1250.
        const auto milli = static_cast<std::int32_t>(std::lround(x * MilliPerUnit));
        if (!verdict.firstDifferentFrame &&
            (g.session->score != recorded.score || milli != recorded.catcherMilli)) {
            verdict.firstDifferentFrame = playback.played() - 1;
        }
    }
    const SimulationReport report = game->Report();
    verdict.replayed.score = report.score;
    verdict.replayed.catches = report.catches;
    verdict.replayed.drops = report.drops;
    // Only Frame marks a simulated game as begun, so Ended() stays false here and the ending is
    // read from the scene's own recorder. With nothing recorded, GameOver is just a filler:
    // replayedEnded is false and the outcome is Differs. firstDifferentFrame plays no part in the
    // outcome.
    const std::optional<Replay>& again = g.replays.recorder->last();
    verdict.replayedEnded = again.has_value();
    verdict.replayed.end = again ? again->header.result.end : ReplayEnd::GameOver;
    const bool same = verdict.replayedEnded && verdict.replayed == replay.header.result;
    verdict.outcome = same ? ReplayVerdict::Outcome::Same : ReplayVerdict::Outcome::Differs;
    return verdict;
}

}  // namespace Mellop::Core
