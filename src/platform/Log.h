#pragma once
// The game's log: plain text lines at two levels, to stderr and to a log file (the run's own, the
// last runs' kept beside it, each bounded in size).
//
// Lines are written whole under a mutex, so the audio and HTTP threads may log too (rarely: the
// audio thread never logs from inside its mixing callback). A test can listen to every line to
// check what was said, for example that exactly one error was logged.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Mellop::Platform {

enum class LogLevel { Info, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Appends every later line to this file as well (created if missing), up to
    // defaultMaxFileBytes. An empty path stops it.
    static void SetFile(const std::filesystem::path& file);
    // The log file of a run: the earlier runs' logs are kept beside it (file.1 the last run's, up
    // to file.`keep`, the oldest going), and this run's starts empty. Once it holds `maxBytes`,
    // one line says so and later lines go to stderr only, so the logs kept stay bounded.
    static void StartRunFile(const std::filesystem::path& file, int keep = keptRunFiles,
                             std::uintmax_t maxBytes = defaultMaxFileBytes);
    // A run logs little (a scripted tour of every screen, under a kilobyte; broken content or a
    // failing disk some lines more): 4 MiB is room for any run and bounds what the files kept take.
    static constexpr std::uintmax_t defaultMaxFileBytes = std::uintmax_t{4} << 20;
    static constexpr int keptRunFiles = 3;
    // Stops or starts the copy to stderr (tests keep their output short with it).
    static void SetEchoToStderr(bool echo);
    // One listener at a time; an empty function removes it.
    static void SetListener(Listener listener);
};

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    // How many lines contain the given text.
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;

private:
    std::vector<Line> lines_;
};

}  // namespace Mellop::Platform
