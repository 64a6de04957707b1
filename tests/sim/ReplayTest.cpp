// Replays of whole simulated games: every shipped song on every difficulty, played by the perfect
// and the careless bot at frame rates from 20 to 144 with long frames among them, plays again to
// the same score, catches, drops and ending, frame for frame; a replay changed in one frame is
// found to differ; one of other content or of a song the game does not have is not judged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedSongs.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayVerifier.h"
#include "app/SimulatedGame.h"
#include "persistence/ReplayFile.h"
#include "platform/HeadlessDriver.h"

namespace Mellop::Core {
namespace {

using Testing::ShippedSongs;

constexpr float FrameRates[] = {20.0f, 30.0f, 50.0f, 60.0f, 90.0f, 120.0f, 144.0f};

// A whole game by the bot, with a long frame (a stall) a second in, and the replay it left.
Replay Recorded(const std::string& song, TrackDifficulty difficulty, const char* bot, float fps,
                std::uint64_t seed) {
    SimulationOptions options;
    options.song = song;
    options.difficulty = difficulty;
    options.bot = *AutoplayStyle::Parse(bot);
    options.framesPerSecond = fps;
    options.seed = seed;
    SimulatedGame game(options);
    game.Begin();
    for (int frame = 0; !game.Ended() && frame < 200000; ++frame) {
        if (frame == static_cast<int>(fps)) {
            game.driver().Hitch(0.5f);
        }
        game.Frame();
    }
    const std::optional<Replay>& replay = game.gameplay().replays.recorder->last();
    EXPECT_TRUE(replay) << song << " did not end";
    return replay.value_or(Replay{});
}

TEST(Replay, EverySimulatedGamePlaysAgainTheSame) {
    int game = 0;
    for (const std::string& song : ShippedSongs()) {
        for (int d = 0; d < TrackDifficultyCount; ++d) {
            const char* bot = game % 2 == 0 ? "perfect" : "miss:0.2";
            const float fps = FrameRates[game % std::size(FrameRates)];
            const Replay replay =
                Recorded(song, static_cast<TrackDifficulty>(d), bot, fps, static_cast<std::uint64_t>(game));
            // Through the file, as a board service would take it.
            const ReplayVerdict verdict = ReplayVerifier::Verify(ReplayFile::Encode(replay));
            const std::string name = song + " " +
                                     std::string(TrackDifficultyNames[static_cast<std::size_t>(d)]) + " " +
                                     bot + " at " + std::to_string(static_cast<int>(fps)) + " fps";
            EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::Same) << name << ": " << verdict.problem;
            EXPECT_EQ(verdict.replayed, replay.header.result) << name;
            EXPECT_FALSE(verdict.firstDifferentFrame)
                << name << " from frame " << *verdict.firstDifferentFrame;
            EXPECT_FALSE(replay.frames.empty()) << name;
            ++game;
        }
    }
    EXPECT_EQ(game, static_cast<int>(ShippedSongs().size()) * TrackDifficultyCount);
}

TEST(Replay, AFingerMovedInOneFrameIsFoundToDiffer) {
    Replay replay = Recorded("ode-to-joy", TrackDifficulty::Normal, "perfect", 60.0f, 5);
    ASSERT_GT(replay.frames.size(), 600u);
    // Half a second into play, the finger jumps to the left edge for a frame.
    for (std::size_t i = 400; i < 430; ++i) {
        replay.frames[i].x = 0.0f;
    }
    const ReplayVerdict verdict = ReplayVerifier::Verify(replay);
    EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::Differs);
    ASSERT_TRUE(verdict.firstDifferentFrame);
    EXPECT_GE(*verdict.firstDifferentFrame, 400u);
}

TEST(Replay, OneOfOtherContentOrOfAnUnknownSongIsNotJudged) {
    const Replay played = Recorded("ode-to-joy", TrackDifficulty::Easy, "idle", 60.0f, 2);
    Replay other = played;
    other.header.contentVersion = "c1-0000000000000000";
    ReplayVerdict verdict = ReplayVerifier::Verify(other);
    EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::Refused);
    EXPECT_NE(verdict.problem.find("not judged"), std::string::npos) << verdict.problem;

    Replay unknown = played;
    unknown.header.song = "no-such-song";
    verdict = ReplayVerifier::Verify(unknown);
    EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::Refused);
    EXPECT_NE(verdict.problem.find("no-such-song"), std::string::npos) << verdict.problem;

    std::vector<std::uint8_t> bytes = ReplayFile::Encode(played);
    bytes.resize(bytes.size() / 2);
    verdict = ReplayVerifier::Verify(bytes);
    EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::Refused);
    EXPECT_NE(verdict.problem.find("does not read"), std::string::npos) << verdict.problem;
}

}  // namespace
}  // namespace Mellop::Core
