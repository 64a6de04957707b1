// The desktop window's start: the time from exec to the first frame shown and the peak memory (maximum
// resident size, as GNU time reports it) of a window that starts and stays on the home screen for a few
// seconds. Targets: first frame well under the 343 ms it took before the sound device opened in the
// background; peak memory under 150 MB. Runs the game under a virtual X display (xvfb-run, started here
// when there is no display), with a save folder of its own, five times; prints the median and the
// minimum of each. The game marks its first frame with a log line ("first frame presented").
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
// Long enough for the home screen to settle (splash, its animations, the first songs' art).
constexpr std::chrono::seconds kStayOnHome{4};
constexpr std::chrono::seconds kGiveUp{30};

struct Run {
    double firstFrameMs;
    double peakMegabytes;
};

std::optional<Run> RunOnce(const std::filesystem::path& game, const std::filesystem::path& data) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::optional<double> firstFrameMs;
    std::string text;
    char buffer[4096];
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    std::optional<std::chrono::steady_clock::time_point> stopAt;
    bool stopped = false;
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            if (!firstFrameMs && text.find("first frame presented") != std::string::npos) {
                firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
                stopAt = now + kStayOnHome;
            }
        } else if (got == 0) {
            break;  // the game has ended
        } else {
            ::usleep(500);
        }
        if (!stopped && ((stopAt && now >= *stopAt) || now - start > kGiveUp)) {
            ::kill(child, SIGTERM);  // SDL turns it into a quit
            stopped = true;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!firstFrameMs) {
        std::fprintf(stderr, "bench_window: no first frame; the game said:\n%s\n", text.c_str());
        return std::nullopt;
    }
    return Run{*firstFrameMs, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    if (std::getenv("DISPLAY") == nullptr) {
        // A display of its own: xvfb-run starts Xvfb, runs this again inside it, and stops it.
        ::execlp("xvfb-run", "xvfb-run", "-a", self.c_str(), static_cast<char*>(nullptr));
        std::printf("bench_window: skipped (no display and no xvfb-run)\n");
        return 0;
    }
    const std::filesystem::path game =
        argc > 1 ? std::filesystem::path(argv[1]) : self.parent_path() / "mellop";
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mellop-bench-window-" + std::to_string(::getpid()));
    std::vector<double> firstFrames;
    std::vector<double> peaks;
    for (int run = 0; run < kRuns; ++run) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const std::optional<Run> result = RunOnce(game, data);
        if (!result) {
            std::filesystem::remove_all(data);
            return 1;
        }
        firstFrames.push_back(result->firstFrameMs);
        peaks.push_back(result->peakMegabytes);
        std::printf("run %d: first frame %.0f ms, peak %.1f MB\n", run + 1, result->firstFrameMs,
                    result->peakMegabytes);
    }
    std::filesystem::remove_all(data);
    std::printf(
        "window start (%d runs): first frame median %.0f ms, min %.0f ms; peak memory median %.1f MB, "
        "min %.1f MB\n",
        kRuns, Median(firstFrames), *std::min_element(firstFrames.begin(), firstFrames.end()), Median(peaks),
        *std::min_element(peaks.begin(), peaks.end()));
    return 0;
}
