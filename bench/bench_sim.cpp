// The simulator's speed: whole games played headless by the perfect bot, with the sound run by the
// frame loop (its voices moved on, nobody hears them), on the longest shipped song's Normal game
// (mountain-king) and the densest one's Comedy game (can-can). Reports the ratio of simulated game
// time to wall time, as the median over the runs (the aims: 10,000x on mountain-king Normal and
// 5,000x on can-can Comedy). Only the game is timed: building the scene and loading its song are
// not. Peak memory: /usr/bin/time -v build-bench/bin/bench_sim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/SimulatedGame.h"
#include "platform/Log.h"

using namespace Mellop::Core;

namespace {

// Games timed for each median.
constexpr int Runs = 7;

SimulationOptions Options(const std::string& song, TrackDifficulty difficulty, bool renderSound = false) {
    SimulationOptions options;
    options.renderSound = renderSound;
    options.song = song;
    options.difficulty = difficulty;
    options.bot = AutoplayStyle{};
    options.seed = 1;
    return options;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

void PerfectGame(benchmark::State& state, const std::string& song, TrackDifficulty difficulty) {
    std::vector<double> ratios;
    std::vector<double> microsecondsPerFrame;
    long long frames = 0;
    long long solves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<SimulatedGame>(Options(song, difficulty));
        game->StartUp();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const SimulationReport report = game->Play();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        solves += game->bot().planner().solves();
        game.reset();
        state.ResumeTiming();
        frames += report.frames;
        ratios.push_back(wall > 0.0 ? report.simulatedSeconds / wall : 0.0);
        microsecondsPerFrame.push_back(report.frames > 0 ? wall * 1e6 / static_cast<double>(report.frames)
                                                         : 0.0);
        if (!report.completedSong || report.drops != 0) {
            state.SkipWithError("the perfect bot did not complete the song");
        }
    }
    state.SetLabel(song + " " + std::string(TrackDifficultyNames[static_cast<std::size_t>(difficulty)]));
    state.counters["ratio_median"] = benchmark::Counter(Median(ratios));
    state.counters["ratio_min"] = benchmark::Counter(*std::min_element(ratios.begin(), ratios.end()));
    state.counters["ratio_max"] = benchmark::Counter(*std::max_element(ratios.begin(), ratios.end()));
    state.counters["us_per_frame"] = benchmark::Counter(Median(microsecondsPerFrame));
    // The bot's plans solved afresh a frame (the rest of the frames follow the last plan on).
    state.counters["plans_solved_per_frame"] =
        benchmark::Counter(frames > 0 ? static_cast<double>(solves) / static_cast<double>(frames) : 0.0);
}

void BM_PerfectGameMountainKingNormal(benchmark::State& state) {
    PerfectGame(state, "mountain-king", TrackDifficulty::Normal);
}
BENCHMARK(BM_PerfectGameMountainKingNormal)->Unit(benchmark::kMillisecond)->Iterations(Runs);

void BM_PerfectGameCanCanComedy(benchmark::State& state) {
    PerfectGame(state, "can-can", TrackDifficulty::Comedy);
}
BENCHMARK(BM_PerfectGameCanCanComedy)->Unit(benchmark::kMillisecond)->Iterations(Runs);

// The longest game with its sound rendered and only moved on, side by side in one run: how much of
// the simulator's time the samples nobody hears would cost.
void BM_RenderedAgainstMovedSound(benchmark::State& state) {
    double seconds[2] = {0.0, 0.0};
    for (auto _ : state) {
        for (const bool render : {true, false}) {
            auto game =
                std::make_unique<SimulatedGame>(Options("mountain-king", TrackDifficulty::Normal, render));
            game->StartUp();
            const auto begin = std::chrono::steady_clock::now();
            const SimulationReport report = game->Play();
            seconds[render ? 1 : 0] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            benchmark::DoNotOptimize(report.score);
        }
    }
    state.SetLabel("mountain-king Normal");
    state.counters["rendered_per_moved"] =
        benchmark::Counter(seconds[0] > 0.0 ? seconds[1] / seconds[0] : 0.0);
}
BENCHMARK(BM_RenderedAgainstMovedSound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
