// Saving and loading a save with 50 songs: in memory (encode, decode) and through the file, as
// the game does it (temporary file, sync to the device, rename; then read and decode).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"

using Mellop::Core::SaveFile;
using Mellop::Core::SaveManager;
using Mellop::Core::TrackDifficulty;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Core::Save::SongSaveData;

namespace {

constexpr int songCount = 50;

// Builds the same save on every call, so all the benchmarks work on equal data. Flags and scores
// follow the index: song 9 is locked but completed, with best 9000, bestEasy 6300 and difficulty
// value 1.
PlayerSaveData FiftySongs() {
    PlayerSaveData d;
    d.coins = 12345;
    d.selectedSong = "song-07";
    d.touchMultiplier = 4.0f;
    d.unlockedThemeList = std::vector<std::string>{"frog", "Catchable20", "space", "garden", "night"};
    // The list has to exist before the loop can push songs into it.
    d.songSaveData.emplace();
    for (int i = 0; i < songCount; ++i) {
        SongSaveData s;
        s.name = "song-" + std::to_string(i);
        s.songName = "A Song Title Number " + std::to_string(i);
        s.unlocked = i % 2 == 0;
        s.hasCompleted = i % 3 == 0;
        s.best = i * 1000;
        s.bestEasy = i * 700;
        s.selected = static_cast<TrackDifficulty>(i % 4);
        d.songSaveData->push_back(s);
    }
    return d;
}

// The process id keeps concurrent runs out of each other's folder; the static gives saving,
// loading and removal the same path.
std::string Directory() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("mellop-bench-save-" + std::to_string(::getpid())))
            .string();
    return dir;
}

void BM_EncodeSave(benchmark::State& state) {
    const PlayerSaveData d = FiftySongs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFile::Encode(d));
    }
    // Encodes once more after the timed loop, just to report the size.
    state.counters["bytes"] = static_cast<double>(SaveFile::Encode(d).size());
}
BENCHMARK(BM_EncodeSave);

void BM_DecodeSave(benchmark::State& state) {
    // Encoded ahead of the loop, so that the timing covers decoding alone.
    const std::vector<std::uint8_t> bytes = SaveFile::Encode(FiftySongs());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFile::Decode(bytes));
    }
}
BENCHMARK(BM_DecodeSave);

void BM_SaveToFile(benchmark::State& state) {
    const PlayerSaveData d = FiftySongs();
    for (auto _ : state) {
        if (!SaveManager::Save(d, Directory())) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFromFile(benchmark::State& state) {
    // Written on each call, before the timing starts: the benchmark library may call this function
    // more than once, and each call ends by deleting the folder. It also lets this benchmark run
    // without BM_SaveToFile.
    SaveManager::Save(FiftySongs(), Directory());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveManager::Load(Directory()));
    }
    std::filesystem::remove_all(Directory());
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
