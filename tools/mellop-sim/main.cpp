// mellop-sim: plays whole games headless with the autoplay bot and says how they went.
//
//     mellop-sim --song NAME --difficulty Easy|Normal|Hard|Comedy --bot perfect|keys|miss:P|idle
//                [--seed N] [--frames-per-second F] [--theme NAME] [--sound moved|rendered]
//                [--record FILE]
//     mellop-sim --replay FILE
//     mellop-sim --batch FILE
//
// No window, no drawing; the sound is run by the frame loop, one frame's worth per frame, so the
// music clock runs as in the game. Its voices are only moved on unless `--sound rendered` asks for
// their samples to be mixed too (the same game, slower). Prints one line per round and a summary.
//
// A batch plays one game per line of FILE, one after the other in this one process, each on a
// fresh scene and save as a single run makes them: `SONG DIFFICULTY BOT SEED FPS`, separated by
// spaces or tabs; blank lines and lines whose first word begins with `#` are skipped. Each game
// prints `== ` and its line's five words, then the lines its single run prints.
//
// Exit status 0 when every game ran to an end (completed or game over), 1 when one did not or its
// scene could not be built (a batch goes on with the next game), 2 for a bad command line or a
// bad batch line (the whole file is read before any game runs). `--record` writes the game's
// replay to FILE. `--replay` plays a replay again and prints the recorded and the replayed score,
// catches and drops: exit 0 when they are the same, 1 when they differ, 3 when it is not judged
// (it does not read, or was played on other content or for a song the game does not have).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReplayVerifier.h"
#include "app/SimulatedGame.h"
#include "persistence/ReplayFile.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

using namespace Mellop::Core;

namespace {

constexpr const char* Program = "mellop-sim";
// The words of a batch line: song, difficulty, bot, seed, frames per second.
constexpr std::size_t BatchWords = 5;

int Usage(const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", Program, problem.c_str());
    }
    std::fprintf(
        stderr,
        "usage: %s --song NAME --difficulty Easy|Normal|Hard|Comedy --bot perfect|keys|miss:P|idle "
        "[--seed N] [--frames-per-second F] [--theme NAME] [--sound moved|rendered] [--record FILE]\n"
        "       %s --replay FILE\n"
        "       %s --batch FILE   (a line per game: SONG DIFFICULTY BOT SEED FPS)\n",
        Program, Program, Program);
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

// Each setter takes an option's value into `options`, or says what is wrong with it.
std::optional<std::string> SetDifficulty(SimulationOptions& options, const std::string& value) {
    const std::optional<TrackDifficulty> difficulty = DifficultyNamed(value);
    if (!difficulty) {
        return "no difficulty \"" + value + "\"";
    }
    options.difficulty = *difficulty;
    return std::nullopt;
}

std::optional<std::string> SetBot(SimulationOptions& options, const std::string& value) {
    const std::optional<AutoplayStyle> style = AutoplayStyle::Parse(value);
    if (!style) {
        return "no bot \"" + value + "\"";
    }
    options.bot = *style;
    return std::nullopt;
}

std::optional<std::string> SetSeed(SimulationOptions& options, const std::string& value) {
    const std::optional<unsigned long long> seed = Number<unsigned long long>(value, ParseUnsigned);
    if (!seed || value.front() == '-') {
        return "the seed takes a whole number";
    }
    options.seed = *seed;
    return std::nullopt;
}

std::optional<std::string> SetFramesPerSecond(SimulationOptions& options, const std::string& value) {
    const std::optional<float> fps = Number<float>(value, ParseFloat);
    if (!fps || !(*fps >= 1.0f && *fps <= 1000.0f)) {
        return "the frame rate takes a number from 1 to 1000";
    }
    options.framesPerSecond = *fps;
    return std::nullopt;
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

// Exit statuses of --replay.
constexpr int ReplaySame = 0;
constexpr int ReplayDiffers = 1;
constexpr int ReplayNotJudged = 3;

const char* EndName(ReplayEnd end) {
    switch (end) {
        case ReplayEnd::GameOver:
            return "game over";
        case ReplayEnd::Completed:
            return "completed";
        case ReplayEnd::Left:
            return "left";
    }
    return "?";
}

int VerifyReplay(const std::string& file) {
    const Mellop::Platform::FileReader reader;
    const Mellop::Platform::FileReader::Result read = reader.ReadAll(file, ReplayFile::MaxFileBytes);
    if (read.outcome != Mellop::Platform::FileReader::Outcome::Read) {
        std::fprintf(stderr, "%s: %s\n", Program,
                     read.outcome == Mellop::Platform::FileReader::Outcome::Missing
                         ? ("no replay " + file).c_str()
                         : read.error.c_str());
        return ReplayNotJudged;
    }
    const ReplayVerdict verdict = ReplayVerifier::Verify(read.bytes);
    if (verdict.outcome == ReplayVerdict::Outcome::Refused) {
        std::fprintf(stderr, "%s: %s: %s\n", Program, file.c_str(), verdict.problem.c_str());
        return ReplayNotJudged;
    }
    const ReplayHeader& h = verdict.recorded;
    std::printf("song %s  difficulty %s  theme %s  frames %zu\n", h.song.c_str(),
                std::string(TrackDifficultyNames[static_cast<std::size_t>(h.difficulty)]).c_str(),
                h.theme.c_str(), verdict.frames);
    std::printf("recorded  score %d  catches %d  drops %d  %s\n", h.result.score, h.result.catches,
                h.result.drops, EndName(h.result.end));
    std::printf("replayed  score %d  catches %d  drops %d  %s\n", verdict.replayed.score,
                verdict.replayed.catches, verdict.replayed.drops,
                verdict.replayedEnded ? EndName(verdict.replayed.end) : "did not end");
    if (verdict.outcome == ReplayVerdict::Outcome::Same) {
        std::printf("the same\n");
        return ReplaySame;
    }
    if (verdict.firstDifferentFrame) {
        std::printf("they differ from frame %zu on\n", *verdict.firstDifferentFrame);
    } else {
        std::printf("they differ\n");
    }
    return ReplayDiffers;
}

// Plays one game and prints its report (and writes its replay to recordFile, unless empty): 0
// when it ran to an end, 1 when it did not or could not be built.
int PlayOne(const SimulationOptions& options, const std::string& recordFile = {}) {
    try {
        SimulatedGame game(options);
        game.StartUp();
        // The wall clock times the simulator's own run; the game itself never reads it.
        const auto begin = std::chrono::steady_clock::now();
        const SimulationReport report = game.Play();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
        PrintReport(report, wall.count());
        if (!recordFile.empty()) {
            const std::optional<Replay>& replay = game.gameplay().replays.recorder->last();
            std::string error;
            if (!replay) {
                std::fprintf(stderr, "%s: the game did not end, so no replay was recorded\n", Program);
                return 1;
            }
            if (!Mellop::Platform::FileReplacer().Replace(recordFile, ReplayFile::Encode(*replay), error)) {
                std::fprintf(stderr, "%s: %s\n", Program, error.c_str());
                return 1;
            }
        }
        return report.timedOut ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return 1;
    }
}

struct BatchGame {
    std::string line;  // its five words, as the header shows them
    SimulationOptions options;
};

// Every game of the batch file, or nothing (with the problem on stderr) when it cannot be read or
// a line is bad.
std::optional<std::vector<BatchGame>> ReadBatch(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "%s: cannot read the batch file %s\n", Program, path.c_str());
        return std::nullopt;
    }
    std::vector<BatchGame> games;
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        std::istringstream words(text);
        std::vector<std::string> word;
        for (std::string w; words >> w;) {
            word.push_back(w);
        }
        if (word.empty() || word.front().front() == '#') {
            continue;
        }
        const auto bad = [&](const std::string& why) {
            std::fprintf(stderr, "%s: %s line %d: %s\n", Program, path.c_str(), number, why.c_str());
            return std::nullopt;
        };
        if (word.size() != BatchWords) {
            return bad("takes five words: SONG DIFFICULTY BOT SEED FPS");
        }
        BatchGame game;
        game.options.song = word[0];
        for (const std::optional<std::string>& problem :
             {SetDifficulty(game.options, word[1]), SetBot(game.options, word[2]),
              SetSeed(game.options, word[3]), SetFramesPerSecond(game.options, word[4])}) {
            if (problem) {
                return bad(*problem);
            }
        }
        game.line = word[0] + " " + word[1] + " " + word[2] + " " + word[3] + " " + word[4];
        games.push_back(std::move(game));
    }
    if (file.bad()) {
        std::fprintf(stderr, "%s: cannot read the batch file %s\n", Program, path.c_str());
        return std::nullopt;
    }
    return games;
}

int PlayBatch(const std::string& path) {
    const std::optional<std::vector<BatchGame>> games = ReadBatch(path);
    if (!games) {
        return 2;
    }
    int status = 0;
    for (const BatchGame& game : *games) {
        std::printf("== %s\n", game.line.c_str());
        std::fflush(stdout);
        status = PlayOne(game.options) != 0 ? 1 : status;
        std::fflush(stdout);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    SimulationOptions options;
    bool haveSong = false, haveDifficulty = false, haveBot = false;
    std::optional<std::string> batch;
    std::string replayFile, recordFile;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            return Usage(flag + " needs a value");
        }
        const std::string value = argv[++i];
        std::optional<std::string> problem;
        if (flag == "--replay") {
            replayFile = value;
        } else if (flag == "--record") {
            recordFile = value;
        } else if (flag == "--song") {
            options.song = value;
            haveSong = !value.empty();
        } else if (flag == "--batch") {
            batch = value;
        } else if (flag == "--theme") {
            options.theme = value;
        } else if (flag == "--difficulty") {
            problem = SetDifficulty(options, value);
            haveDifficulty = true;
        } else if (flag == "--bot") {
            problem = SetBot(options, value);
            haveBot = true;
        } else if (flag == "--seed") {
            problem = SetSeed(options, value);
        } else if (flag == "--frames-per-second") {
            problem = SetFramesPerSecond(options, value);
        } else if (flag == "--sound") {
            if (value != "moved" && value != "rendered") {
                problem = "--sound takes moved or rendered";
            }
            options.renderSound = value == "rendered";
        } else {
            return Usage("unknown option " + flag);
        }
        if (problem) {
            return Usage(flag + ": " + *problem);
        }
    }
    if (batch) {
        if (argc != 3) {
            return Usage("--batch takes no other option");
        }
        return PlayBatch(*batch);
    }
    if (!replayFile.empty()) {
        if (argc != 3) {
            return Usage("--replay takes no other option");
        }
        try {
            return VerifyReplay(replayFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", Program, e.what());
            return ReplayNotJudged;
        }
    }
    if (!haveSong || !haveDifficulty || !haveBot) {
        return Usage("--song, --difficulty and --bot are needed");
    }
    return PlayOne(options, recordFile);
}
