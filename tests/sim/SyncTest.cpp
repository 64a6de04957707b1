// Audio-visual sync on a shipped song, played to its end in the real scene: every main-track note
// of every round drops a catchable, every one of them reaches the floor line, on the base voice's
// play position, within one frame of its note's time less the latency compensation, and the song
// ends, completed. At 20 to 144 fps; with latency settings either way; across a pause in the middle
// of flights; and with single long frames (0.2 s, and 0.5 and 1 s, longer than the engine's clamp)
// early in the song, in its middle and in the last round as its last catchable lands. Every
// catchable falls to the floor line in its flight (the bot stands clear of each one, and the
// catch window is turned inside out, so that no long frame leaves one on the rim), and a drop costs
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/SimulatedGame.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioVoice.h"
#include "platform/HeadlessDriver.h"
#include "sim/SongWatch.h"

namespace Mellop::Core {
namespace {

// The song: the densest main track of the shipped songs, its pitch rising over five rounds.
constexpr const char* Song = "can-can";
// Beyond one frame: the playback rate ramps over 5 ms after a pitch change, and the end of the
// curve (y + radius within 0.2 of the floor line) is reached a hair before t = 1.
constexpr double Slack = 0.001;
// Song seconds into the second round at which a case pauses, and for how many frames.
constexpr double PauseAt = 12.0;
constexpr int PauseFrames = 45;
// Song seconds into a round at which a case has one long frame: early in the first round and in
// the middle of the middle round.
constexpr double EarlyHitchAt = 4.0;
// In the last round the long frame begins this many song seconds before the last note is due,
// so that the song's last catchable lands inside it.
constexpr double LastHitchLead = 0.1;

struct SyncCase {
    const char* name;
    float framesPerSecond;
    float latency;  // the saved setting, seconds
    bool pause;
    float hitch;  // seconds of each long frame; 0: none
};

class Sync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(Sync, EveryMainTrackNoteDropsAndLandsOnItsTimeAndTheSongEnds) {
    const SyncCase c = GetParam();
    SimulationOptions options;
    options.song = Song;
    options.difficulty = TrackDifficulty::Normal;
    options.bot = AutoplayStyle{AutoplayStyle::Mode::RandomMiss, 1.0f};
    options.seed = 3;
    options.framesPerSecond = c.framesPerSecond;
    SimulatedGame game(options);
    game.StartUp();
    Gameplay& g = game.gameplay();
    g.settings->energyLossPerDrop = 0.0f;
    // A window of negative width: no catchable is ever in it or touches it.
    g.manager->catchRadius = -1.0f;
    g.persistence.saveSystem->saveData.latencyCompensation = c.latency;
    const int rounds = static_cast<int>(g.music.manager->pitchList.size());
    ASSERT_GE(rounds, 3);
    ASSERT_GT(g.music.manager->pitchList.back(), g.music.manager->pitchList.front());
    const std::vector<ParsedMidiNote>& notes = *g.music.manager->noteTracks[0].notes;
    ASSERT_FALSE(notes.empty());

    SongWatch watch(*g.music.manager);
    g.session->OnDrop.Add([&] { watch.OnDrop(); });
    int trackEnds = 0;
    g.manager->OnTrackEnd.Add([&] { ++trackEnds; });
    int dinks = 0;
    g.manager->OnHitEdge.Add([&](int) { ++dinks; });

    // The long frames: (round, song seconds into it).
    const double lastDue = static_cast<double>(notes.back().time) - c.latency;
    std::vector<std::pair<int, double>> hitches;
    if (c.hitch > 0.0f) {
        hitches = {{0, EarlyHitchAt},
                   {rounds / 2, g.music.manager->trackLength / 2.0},
                   {rounds - 1, lastDue - LastHitchLead}};
    }
    std::size_t nextHitch = 0;
    bool paused = false;

    game.Begin();
    const auto limit =
        static_cast<std::int64_t>(rounds * (g.music.manager->trackLength + 5.0f) * c.framesPerSecond);
    for (std::int64_t frame = 0; frame < limit && !game.Ended(); ++frame) {
        if (nextHitch < hitches.size() && g.music.manager->loop == hitches[nextHitch].first &&
            g.music.manager->audioTime() >= hitches[nextHitch].second) {
            game.driver().Hitch(c.hitch);
            ++nextHitch;
        }
        watch.BeforeFrame();
        game.Frame();
        watch.AfterFrame();
        if (c.pause && !paused && g.music.manager->loop == 1 && g.music.manager->audioTime() >= PauseAt) {
            paused = true;
            const double song = g.music.manager->audioTime();
            g.manager->Pause();
            for (int i = 0; i < PauseFrames; ++i) {
                watch.BeforeFrame();
                game.Frame();
                watch.AfterFrame();
            }
            EXPECT_EQ(g.music.manager->audioTime(), song);
            g.manager->Resume();
        }
    }
    EXPECT_EQ(dinks, 0);
    EXPECT_EQ(paused, c.pause);
    EXPECT_EQ(nextHitch, hitches.size());

    // The song ended with its last catchable, once, as completed.
    ASSERT_TRUE(game.Ended());
    EXPECT_TRUE(g.session->completedSong);
    EXPECT_EQ(trackEnds, 1);
    EXPECT_EQ(g.session->level, rounds + 1);  // each round begun once, and the last one completed

    // Every main-track note of every round landed, in order, within the frame's song time of its
    // note's time less the latency compensation.
    ASSERT_EQ(watch.landings.size(), notes.size() * static_cast<std::size_t>(rounds));
    if (c.hitch > 0.0f) {
        // The song's last catchable landed in the last long frame.
        const SongWatch::Landing& last = watch.landings.back();
        EXPECT_GE(last.at - last.frameStart, c.hitch * g.music.manager->pitchList.back() - Slack);
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const SongWatch::Landing& l = watch.landings[static_cast<std::size_t>(round) * notes.size() + k];
            const double due = round * static_cast<double>(g.music.manager->trackLength) +
                               static_cast<double>(notes[k].time) - c.latency;
            EXPECT_LE(std::abs(l.at - due), l.at - l.frameStart + Slack)
                << "round " << round + 1 << ", note " << k << " at " << notes[k].time << " landed at "
                << l.at - round * static_cast<double>(g.music.manager->trackLength);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Sync,
                         ::testing::Values(SyncCase{"At20fps", 20.0f, 0.0f, false, 0.0f},
                                           SyncCase{"At24fps", 24.0f, 0.0f, false, 0.0f},
                                           SyncCase{"At30fps", 30.0f, 0.0f, false, 0.0f},
                                           SyncCase{"At60fps", 60.0f, 0.0f, false, 0.0f},
                                           SyncCase{"At144fps", 144.0f, 0.0f, false, 0.0f},
                                           SyncCase{"Latency100msAt24fps", 24.0f, 0.1f, false, 0.0f},
                                           SyncCase{"LatencyMinus100msAt60fps", 60.0f, -0.1f, false, 0.0f},
                                           SyncCase{"PausedMidFlight", 60.0f, 0.0f, true, 0.0f},
                                           SyncCase{"FramesOf200ms", 60.0f, 0.0f, false, 0.2f},
                                           SyncCase{"FramesOf500msAt24fps", 24.0f, 0.0f, false, 0.5f},
                                           SyncCase{"FramesOf500msLatency100ms", 60.0f, 0.1f, false, 0.5f},
                                           SyncCase{"FramesOf1sAt30fpsLatencyMinus100ms", 30.0f, -0.1f, false,
                                                    1.0f},
                                           SyncCase{"FramesOf1sAt144fps", 144.0f, 0.0f, false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Mellop::Core
