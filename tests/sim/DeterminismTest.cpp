// A seeded simulated game replays frame for frame: two games with the same seed give the same
// trace of every frame (score, energy, both music clocks, the samples mixed), also when the
// sound loader of one of them decodes slowly, and whether the sound is rendered or only moved
// through, the game played is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedSongs.h"
#include "app/GameplayContent.h"
#include "app/SimulatedGame.h"
#include "core/GameSession.h"
#include "music/MusicManager.h"
#include "platform/AudioDevice.h"

namespace Mellop::Core {
namespace {

// Long enough to start the song and play its first notes.
constexpr int kFrames = 600;

struct FrameTrace {
    int score;
    float energy;
    double audioTime;
    float animationTime;
    double sound;  // sum of the frame's mixed samples' magnitudes

    bool operator==(const FrameTrace&) const = default;
};

SimulationOptions Options(std::uint64_t seed, bool renderSound) {
    SimulationOptions options;
    options.song = Testing::ShippedSongs().front();
    options.difficulty = TrackDifficulty::Normal;
    options.bot = *AutoplayStyle::Parse("miss:0.1");
    options.seed = seed;
    options.renderSound = renderSound;
    return options;
}

std::vector<FrameTrace> Trace(const SimulationOptions& options, std::chrono::microseconds decodePause) {
    SimulatedGame game(options);
    game.gameplay().content->clipLoader.SetChunkPause(decodePause);
    game.Begin();
    std::vector<FrameTrace> trace;
    for (int frame = 0; frame < kFrames && !game.Ended(); ++frame) {
        game.Frame();
        double sound = 0.0;
        for (float sample : game.audio().lastPulled()) {
            sound += std::fabs(sample);
        }
        const MusicManager& music = *game.gameplay().music.manager;
        trace.push_back({game.gameplay().session->score, game.gameplay().session->energy, music.audioTime(),
                         music.animationTime(), sound});
    }
    return trace;
}

TEST(Determinism, TheSameSeedPlaysTheSameGameFrameForFrameHoweverFastTheSoundDecodes) {
    const auto first = Trace(Options(7, true), {});
    const auto slowDecoding = Trace(Options(7, true), std::chrono::microseconds(300));
    ASSERT_GT(first.size(), std::size_t{200});
    ASSERT_EQ(slowDecoding.size(), first.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame) {
        ASSERT_EQ(slowDecoding[frame], first[frame]) << "frame " << frame;
    }
    // The song was heard, and the game went on: it is not a trace of silence.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const FrameTrace& f) { return f.sound > 0.0; }));
    EXPECT_GT(first.back().audioTime, 1.0);
}

TEST(Determinism, MovingTheSoundWithoutRenderingItPlaysTheSameGame) {
    const auto rendered = Trace(Options(11, true), {});
    const auto moved = Trace(Options(11, false), {});
    ASSERT_EQ(moved.size(), rendered.size());
    for (std::size_t frame = 0; frame < rendered.size(); ++frame) {
        FrameTrace expected = rendered[frame];
        expected.sound = 0.0;  // nothing is mixed
        ASSERT_EQ(moved[frame], expected) << "frame " << frame;
    }
}

}  // namespace
}  // namespace Mellop::Core
