// The simulator's core on the longest shipped song: a whole Normal game played by the perfect bot,
// headless, with the sound run by the frame loop (its voices moved on, nobody hears them). Reports the ratio
// of simulated game time to wall time (the aim is at least 1,000x). Peak memory: /usr/bin/time -v
// build-bench/bin/bench_sim.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/SimulatedGame.h"
#include "core/MasterManager.h"
#include "music/MusicManager.h"
#include "platform/Log.h"

using namespace Mellop::Core;

namespace {

SimulationOptions Options(const std::string& song, bool renderSound = false) {
    SimulationOptions options;
    options.renderSound = renderSound;
    options.song = song;
    options.difficulty = TrackDifficulty::Normal;
    options.bot = AutoplayStyle{};
    options.seed = 1;
    return options;
}

// The song whose Normal game lasts longest: one pass of its base track per round, each at its
// round's pitch.
std::string LongestSong() {
    std::string longest;
    double longestSeconds = 0.0;
    std::vector<std::string> songs;
    {
        // One scene at a time: the progression store lives in one.
        SimulatedGame first(Options(""));
        for (const TrackData& track : first.gameplay().registry->gameData.tracks) {
            songs.push_back(track.assetName);
        }
    }
    for (const std::string& name : songs) {
        SimulatedGame game(Options(name));
        game.StartUp();
        const MusicManager& music = *game.gameplay().music.manager;
        double seconds = 0.0;
        for (float pitch : music.pitchList) {
            seconds += music.trackLength / pitch;
        }
        if (seconds > longestSeconds) {
            longestSeconds = seconds;
            longest = name;
        }
    }
    return longest;
}

void BM_PerfectGameOnTheLongestSong(benchmark::State& state) {
    static const std::string song = LongestSong();
    double simulated = 0.0;
    double wall = 0.0;
    long long frames = 0;
    long long solves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<SimulatedGame>(Options(song));
        game->StartUp();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const SimulationReport report = game->Play();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        solves += game->bot().planner().solves();
        game.reset();
        state.ResumeTiming();
        simulated += report.simulatedSeconds;
        frames += report.frames;
        if (!report.completedSong || report.drops != 0) {
            state.SkipWithError("the perfect bot did not complete the song");
        }
    }
    state.SetLabel(song);
    state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(wall > 0.0 ? simulated / wall : 0.0);
    state.counters["us_per_frame"] =
        benchmark::Counter(frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0);
    // The bot's plans solved afresh a frame (the rest of the frames follow the last plan on).
    state.counters["plans_solved_per_frame"] =
        benchmark::Counter(frames > 0 ? static_cast<double>(solves) / static_cast<double>(frames) : 0.0);
}
BENCHMARK(BM_PerfectGameOnTheLongestSong)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same game with its sound rendered and only moved on, side by side in one run: how much of
// the simulator's time the samples nobody hears would cost.
void BM_RenderedAgainstMovedSound(benchmark::State& state) {
    static const std::string song = LongestSong();
    double seconds[2] = {0.0, 0.0};
    for (auto _ : state) {
        for (const bool render : {true, false}) {
            auto game = std::make_unique<SimulatedGame>(Options(song, render));
            game->StartUp();
            const auto begin = std::chrono::steady_clock::now();
            const SimulationReport report = game->Play();
            seconds[render ? 1 : 0] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            benchmark::DoNotOptimize(report.score);
        }
    }
    state.SetLabel(song);
    state.counters["rendered_per_moved"] =
        benchmark::Counter(seconds[0] > 0.0 ? seconds[1] / seconds[0] : 0.0);
}
BENCHMARK(BM_RenderedAgainstMovedSound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
