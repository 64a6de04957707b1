// Audio-visual sync on a shipped song in the real scene: every catchable of a main-track note
// reaches the floor line, on the base voice's play position, within one frame of its note's time
// less the latency compensation; in the first round and in the second, at a raised pitch; with a
// latency compensation of +50 ms; and across a pause in the middle of flights. The bot lets every
// catchable fall (miss:1) and a drop costs nothing, so that each one lands.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ShippedSongs.h"
#include "content/SimulatedGame.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioVoice.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "playfield/Catchable.h"
#include "playfield/PooledCatchables.h"

namespace Mellop::Core {
namespace {

// The song: the densest main track of the shipped songs, with a pitch rise into its second round.
constexpr const char* Song = "can-can";
constexpr int Rounds = 2;
// Beyond one frame: the playback rate ramps over 5 ms after a pitch change, and the end of the
// curve (y + radius within 0.2 of the floor line) is reached a hair before t = 1.
constexpr double Slack = 0.001;
// Song seconds into the second round at which the game pauses, and for how many frames.
constexpr double PauseAt = 12.0;
constexpr int PauseFrames = 45;
// The curve's progress at its in-flight floor test (y + radius within 0.2 of the floor line).
constexpr float LandedT = 0.999f;

struct Landing {
    int round;
    double songTime;  // the base voice's play position in the frame it landed, seconds
};

// Watches the ring after every frame for main-track catchables that end their use on the floor.
class LandingWatch {
public:
    explicit LandingWatch(const PooledCatchables& pool) : pool_(pool), flying_(pool.catchablePool.size()) {}

    void AfterFrame(const MusicManager& music) {
        for (std::size_t i = 0; i < flying_.size(); ++i) {
            const Catchable& c = *pool_.catchablePool[i];
            Flight& f = flying_[i];
            const bool sameUse = c.startTime == f.startTime;
            // A use ended on the floor line has come to the end of its curve.
            if (f.on && (!c.inUse || !sameUse) && !f.coin && sameUse && c.t >= LandedT) {
                landings.push_back({f.round, music.musicSource->position() / music.trackFrequency});
            }
            f.on = c.inUse && c.inTime;
            f.startTime = c.startTime;
            f.coin = c.isCoin;
            f.round = c.myLoop;
            f.t = c.t;
        }
    }
    bool anyInFlight() const {
        return std::any_of(flying_.begin(), flying_.end(),
                           [](const Flight& f) { return f.on && f.t > 0.0f; });
    }

    std::vector<Landing> landings;

private:
    struct Flight {
        bool on = false;
        float startTime = 0.0f;
        bool coin = false;
        int round = 0;
        float t = 0.0f;
    };
    const PooledCatchables& pool_;
    std::vector<Flight> flying_;
};

struct SyncCase {
    const char* name;
    float latency;
    bool pause;
};

class Sync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(Sync, EveryMainTrackCatchableReachesTheFloorLineOnItsNote) {
    const SyncCase c = GetParam();
    SimulationOptions options;
    options.song = Song;
    options.difficulty = TrackDifficulty::Normal;
    options.bot = AutoplayStyle{AutoplayStyle::Mode::RandomMiss, 1.0f};
    options.seed = 3;
    SimulatedGame game(options);
    game.StartUp();
    Gameplay& g = game.gameplay();
    g.settings.energyLossPerDrop = 0.0f;
    g.saveSystem.saveData.latencyCompensation = c.latency;
    ASSERT_GT(g.music.pitchList.size(), 1u);
    ASSERT_GT(g.music.pitchList[1], g.music.pitchList[0]);

    LandingWatch watch(g.pool);
    game.Begin();
    bool paused = false;
    const auto limit = static_cast<std::int64_t>(Rounds * (g.music.trackLength + 5.0f) * 60.0f);
    for (std::int64_t frame = 0; frame < limit && g.music.loop < Rounds; ++frame) {
        game.Frame();
        watch.AfterFrame(g.music);
        if (c.pause && !paused && g.music.loop == 1 && g.music.audioTime() >= PauseAt) {
            ASSERT_TRUE(watch.anyInFlight());
            paused = true;
            const double song = g.music.audioTime();
            g.manager.Pause();
            for (int i = 0; i < PauseFrames; ++i) {
                game.Frame();
                watch.AfterFrame(g.music);
            }
            EXPECT_EQ(g.music.audioTime(), song);
            g.manager.Resume();
        }
    }
    ASSERT_EQ(g.music.loop, Rounds);
    EXPECT_EQ(paused, c.pause);

    const std::vector<ParsedMidiNote>& notes = *g.music.noteTracks[0].notes;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round + 1);
        std::vector<double> landed;
        for (const Landing& l : watch.landings) {
            if (l.round == round) {
                landed.push_back(l.songTime);
            }
        }
        ASSERT_EQ(landed.size(), notes.size());
        const double frame = game.driver().frameTime() * g.music.pitchList[static_cast<std::size_t>(round)];
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const double due = static_cast<double>(notes[k].time) - c.latency;
            EXPECT_LE(std::abs(landed[k] - due), frame + Slack)
                << "note " << k << " at " << notes[k].time << " landed at " << landed[k];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Sync,
                         ::testing::Values(SyncCase{"RoundsAtRisingPitch", 0.0f, false},
                                           SyncCase{"Latency50ms", 0.05f, false},
                                           SyncCase{"PausedMidFlight", 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Mellop::Core
