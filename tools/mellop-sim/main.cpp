// mellop-sim: plays one whole game headless with the autoplay bot and says how it went.
//
//     mellop-sim --song NAME --difficulty Easy|Normal|Hard|Comedy --bot perfect|keys|miss:P|idle
//                [--seed N] [--frames-per-second F] [--theme NAME] [--sound moved|rendered]
//
// No window, no drawing; the sound is run by the frame loop, one frame's worth per frame, so the
// music clock runs as in the game. Its voices are only moved on unless `--sound rendered` asks for
// their samples to be mixed too (the same game, slower). Prints one line per round and a summary. Exit status
// 0 when the game ran to an end (completed or game over), 1 when it did not or the scene could not be built,
// 2 for a bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/SimulatedGame.h"
#include "platform/Log.h"

using namespace Mellop::Core;

namespace {

constexpr const char* Program = "mellop-sim";

int Usage(const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", Program, problem.c_str());
    }
    std::fprintf(stderr,
                 "usage: %s --song NAME --difficulty Easy|Normal|Hard|Comedy --bot perfect|keys|miss:P|idle "
                 "[--seed N] [--frames-per-second F] [--theme NAME] [--sound moved|rendered]\n",
                 Program);
    return 2;
}

std::optional<TrackDifficulty> DifficultyNamed(std::string_view name) {
    for (int i = 0; i < TrackDifficultyCount; ++i) {
        if (TrackDifficultyNames[static_cast<std::size_t>(i)] == name) {
            return static_cast<TrackDifficulty>(i);
        }
    }
    return std::nullopt;
}

// The whole of `text` as a number, or nothing.
template <typename T>
std::optional<T> Number(const std::string& text, T (*parse)(const char*, char**)) {
    char* end = nullptr;
    const T value = parse(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

unsigned long long ParseUnsigned(const char* text, char** end) {
    return std::strtoull(text, end, 10);
}
float ParseFloat(const char* text, char** end) {
    return std::strtof(text, end);
}

void PrintReport(const SimulationReport& r, double wallSeconds) {
    for (const RoundReport& round : r.rounds) {
        std::printf("round %d  pitch %.2f  score %d  catches %d  drops %d  dinks %d  %s\n", round.round + 1,
                    round.pitch, round.score, round.catches, round.drops, round.dinks,
                    round.perfect ? "perfect" : "");
    }
    const char* end = r.timedOut ? "did not end" : r.completedSong ? "completed" : "game over";
    std::printf("song %s  difficulty %s\n", r.song.c_str(),
                std::string(TrackDifficultyNames[static_cast<std::size_t>(r.difficulty)]).c_str());
    std::printf("score %d  catches %d  drops %d  dinks %d  coins %d\n", r.score, r.catches, r.drops, r.dinks,
                r.coins);
    std::printf("rounds played %zu  %s%s  energy %.2f\n", r.rounds.size(), end,
                r.completedSong && r.perfectSong ? " (perfect song)" : "", r.energy);
    std::printf("frames %lld  simulated %.1f s  wall %.3f s  ratio %.0fx\n", static_cast<long long>(r.frames),
                r.simulatedSeconds, wallSeconds, wallSeconds > 0.0 ? r.simulatedSeconds / wallSeconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    SimulationOptions options;
    bool haveSong = false, haveDifficulty = false, haveBot = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            return Usage(flag + " needs a value");
        }
        const std::string value = argv[++i];
        if (flag == "--song") {
            options.song = value;
            haveSong = !value.empty();
        } else if (flag == "--theme") {
            options.theme = value;
        } else if (flag == "--difficulty") {
            const std::optional<TrackDifficulty> difficulty = DifficultyNamed(value);
            if (!difficulty) {
                return Usage("no difficulty \"" + value + "\"");
            }
            options.difficulty = *difficulty;
            haveDifficulty = true;
        } else if (flag == "--bot") {
            const std::optional<AutoplayStyle> style = AutoplayStyle::Parse(value);
            if (!style) {
                return Usage("no bot \"" + value + "\"");
            }
            options.bot = *style;
            haveBot = true;
        } else if (flag == "--seed") {
            const std::optional<unsigned long long> seed = Number<unsigned long long>(value, ParseUnsigned);
            if (!seed || value.front() == '-') {
                return Usage("--seed takes a whole number");
            }
            options.seed = *seed;
        } else if (flag == "--frames-per-second") {
            const std::optional<float> fps = Number<float>(value, ParseFloat);
            if (!fps || !(*fps >= 1.0f && *fps <= 1000.0f)) {
                return Usage("--frames-per-second takes a number from 1 to 1000");
            }
            options.framesPerSecond = *fps;
        } else if (flag == "--sound") {
            if (value != "moved" && value != "rendered") {
                return Usage("--sound takes moved or rendered");
            }
            options.renderSound = value == "rendered";
        } else {
            return Usage("unknown option " + flag);
        }
    }
    if (!haveSong || !haveDifficulty || !haveBot) {
        return Usage("--song, --difficulty and --bot are needed");
    }

    try {
        SimulatedGame game(options);
        game.StartUp();
        // The wall clock times the simulator's own run; the game itself never reads it.
        const auto begin = std::chrono::steady_clock::now();
        const SimulationReport report = game.Play();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
        PrintReport(report, wall.count());
        return report.timedOut ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return 1;
    }
}
