// Practice of the last round of a shipped song in the real scene: the round plays at its own
// pitch from a run-in before its first note and loops; every main-track note of every loop drops
// a catchable that lands on the base voice's play position within one frame of its note's time
// less the latency compensation (song time, so at a lower speed its stretched time); the song's
// voices play at the speed's share of the round's rate; drops cost nothing and the run never
// ends; and every file of the game's data folder is byte for byte what it was before the run.
// At 20 to 144 fps, at 100 % and 75 %, with a long frame in the first loop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/SimulatedGame.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/PracticeRun.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/FileStorage.h"
#include "platform/HeadlessDriver.h"
#include "sim/SongWatch.h"
#include "ui/PracticeMode.h"

namespace Mellop::Core {
namespace {

constexpr const char* Song = "can-can";  // the densest main track, five rounds
// Beyond one frame: the playback rate ramps over 5 ms after a change, and the end of the curve is
// reached a hair before t = 1 (as the game's sync test allows).
constexpr double Slack = 0.001;
constexpr int Loops = 2;  // played whole, after the run-in's

// Every file in the game's data folder but its log and its lock, by path, with its bytes.
std::map<std::string, std::string> DataFiles() {
    std::map<std::string, std::string> files;
    const std::filesystem::path root = Platform::FileStorage::PersistentDataPath();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with("mellop.log") || name.ends_with(".lock")) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

struct PracticeCase {
    const char* name;
    float framesPerSecond;
    std::size_t speedIndex;  // into PracticeRun::Speeds
    float hitch;             // seconds of one long frame in the first loop; 0: none
};

class PracticeSync : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(PracticeSync, TheLastRoundLoopsOnItsStretchedTimesForNothing) {
    const PracticeCase c = GetParam();
    SimulationOptions options;
    options.song = Song;
    options.difficulty = TrackDifficulty::Normal;
    options.bot = AutoplayStyle{AutoplayStyle::Mode::RandomMiss, 1.0f};  // stands clear of each one
    options.seed = 5;
    options.framesPerSecond = c.framesPerSecond;
    SimulatedGame game(options);
    game.StartUp();
    Gameplay& g = game.gameplay();
    MusicManager& music = *g.music.manager;
    // A window of negative width: every catchable falls to the floor line in its flight.
    g.manager->catchRadius = -1.0f;
    const TrackData& song = *music.track();
    const std::vector<float> pitches = song.GetPitchList(TrackDifficulty::Normal);
    ASSERT_GE(pitches.size(), 3u);
    const int last = static_cast<int>(pitches.size()) - 1;
    const std::vector<ParsedMidiNote>& notes = *music.noteTracks[0].notes;
    ASSERT_FALSE(notes.empty());

    const std::map<std::string, std::string> before = DataFiles();
    ASSERT_FALSE(before.empty());
    const int coinsBefore = g.persistence.saveSystem->saveData.coins;

    g.practice->speedIndex = c.speedIndex;
    const float speed = PracticeRun::Speeds[c.speedIndex];
    int gameOvers = 0;
    g.manager->OnGameOver.Add([&] { ++gameOvers; });
    int endScreens = 0;
    g.manager->OnShowEndScreen.Add([&] { ++endScreens; });
    SongWatch watch(music);
    g.session->OnDrop.Add([&] { watch.OnDrop(); });
    ASSERT_TRUE(g.practiceMode->Start(song, TrackDifficulty::Normal, last, UIScene::Home));

    bool hitched = false;
    double firstSong = -1.0;  // the song time at the end of the run's first frame
    double rateFrom = -1.0;   // song time and frames at the start of the first whole loop
    std::int64_t rateFrames = 0;
    double rateTo = 0.0;
    const auto limit = static_cast<std::int64_t>(
        (Loops + 1) * (music.trackLength / (pitches.back() * speed) + 5.0f) * c.framesPerSecond);
    for (std::int64_t frame = 0; frame < limit && g.practice->loop <= Loops + 1; ++frame) {
        if (c.hitch > 0.0f && !hitched && g.session->GameActive && music.audioTime() > notes.front().time) {
            game.driver().Hitch(c.hitch);
            hitched = true;
        }
        const int loopBefore = g.practice->loop;
        watch.BeforeFrame();
        game.Frame();
        watch.AfterFrame();
        if (firstSong < 0.0 && g.session->GameActive && music.musicSource->position() > 0.0) {
            firstSong = watch.Now();
        }
        if (g.practice->loop == 2 && loopBefore == 1) {
            rateFrom = watch.Now();
            rateFrames = 0;
        } else if (g.practice->loop == 2 && rateFrom >= 0.0) {
            ++rateFrames;
            rateTo = watch.Now();
        }
    }
    ASSERT_EQ(g.practice->loop, Loops + 2) << "the round did not loop";
    EXPECT_EQ(hitched, c.hitch > 0.0f);
    EXPECT_TRUE(g.practice->active);
    EXPECT_TRUE(g.session->GameActive);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(endScreens, 0);
    EXPECT_EQ(g.session->energy, g.settings->startEnergy);  // every drop was free
    EXPECT_EQ(g.session->level, last + 1);
    EXPECT_EQ(music.pitch, pitches.back());

    // The voices ran at the speed's share of the round's rate through a whole loop.
    ASSERT_GT(rateFrames, 0);
    const double rate = (rateTo - rateFrom) / (static_cast<double>(rateFrames) / c.framesPerSecond);
    EXPECT_NEAR(rate / pitches.back(), speed, 1e-3);
    EXPECT_NEAR(music.clockRate(), speed, 1e-6);

    // Every main-track note of the run-in's loop and of the whole loops after it landed, in order,
    // within its frame's song time of its note's time.
    // The run-in: the voices began two seconds of the speed's music before the first note.
    const double runIn = static_cast<double>(PracticeRun::RunInSeconds * pitches.back() * speed);
    const double frameSong = static_cast<double>(pitches.back() * speed) / c.framesPerSecond;
    ASSERT_GE(firstSong, 0.0);
    EXPECT_LE(notes.front().time - firstSong, runIn + Slack);
    EXPECT_GE(notes.front().time - firstSong, runIn - frameSong - Slack);
    const std::size_t expected = notes.size() * static_cast<std::size_t>(Loops + 1);
    ASSERT_GE(watch.landings.size(), expected);
    for (int loop = 0; loop <= Loops; ++loop) {
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const SongWatch::Landing& l = watch.landings[static_cast<std::size_t>(loop) * notes.size() + k];
            const double due = loop * static_cast<double>(music.trackLength) +
                               static_cast<double>(notes[k].time) -
                               static_cast<double>(music.latencyCompensation);
            EXPECT_LE(std::abs(l.at - due), l.at - l.frameStart + Slack)
                << "loop " << loop + 1 << ", note " << k << " at " << notes[k].time;
        }
    }
    EXPECT_EQ(g.practice->bestDrops, static_cast<int>(notes.size()));
    EXPECT_EQ(g.practice->bestCatches, 0);

    // Leaving ends the run where it came from, and nothing of it was written.
    ASSERT_TRUE(g.practiceMode->Leave());
    for (int i = 0; i < static_cast<int>(3.0f * c.framesPerSecond); ++i) {
        game.Frame();
    }
    EXPECT_FALSE(g.practice->active);
    EXPECT_EQ(music.clockRate(), 1.0f);
    EXPECT_EQ(g.persistence.saveSystem->saveData.coins, coinsBefore);
    EXPECT_EQ(DataFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(, PracticeSync,
                         ::testing::Values(PracticeCase{"At20fps", 20.0f, 0, 0.0f},
                                           PracticeCase{"At60fps", 60.0f, 0, 0.0f},
                                           PracticeCase{"At144fps", 144.0f, 0, 0.0f},
                                           PracticeCase{"ThreeQuartersAt20fps", 20.0f, 2, 0.0f},
                                           PracticeCase{"ThreeQuartersAt60fps", 60.0f, 2, 0.0f},
                                           PracticeCase{"ThreeQuartersAt144fps", 144.0f, 2, 0.0f},
                                           PracticeCase{"HalfWithAFrameOf500ms", 60.0f, 3, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A perfect player practising the last round catches its notes and its coins: the loop counts
// them, the best loop follows, and still no coin, play, best or achievement reaches the data.
TEST(Practice, CatchesAndCoinsAreCountedAndNothingIsKept) {
    SimulationOptions options;
    options.song = Song;
    options.difficulty = TrackDifficulty::Normal;
    options.bot = AutoplayStyle{AutoplayStyle::Mode::Perfect, 0.0f};
    options.seed = 7;
    SimulatedGame game(options);
    game.StartUp();
    Gameplay& g = game.gameplay();
    MusicManager& music = *g.music.manager;
    const std::map<std::string, std::string> before = DataFiles();
    const Save::PlayerSaveData saved = g.persistence.saveSystem->saveData;
    int coinsCaught = 0;
    g.manager->OnCatchCoin.Add([&] { ++coinsCaught; });
    const int last = static_cast<int>(music.pitchList.size()) - 1;
    ASSERT_TRUE(g.practiceMode->Start(*music.track(), TrackDifficulty::Normal, last, UIScene::Home));
    for (int frame = 0; frame < 60 * 120 && g.practice->loop < 3; ++frame) {
        game.Frame();
    }
    ASSERT_EQ(g.practice->loop, 3);
    EXPECT_GT(coinsCaught, 0);
    EXPECT_GT(g.practice->bestCatches, 0);
    EXPECT_GT(g.session->score, 0);
    ASSERT_TRUE(g.practiceMode->Leave());
    for (int frame = 0; frame < 60 * 3; ++frame) {
        game.Frame();
    }
    EXPECT_EQ(g.persistence.saveSystem->saveData, saved);
    EXPECT_EQ(DataFiles(), before);
}

}  // namespace
}  // namespace Mellop::Core
