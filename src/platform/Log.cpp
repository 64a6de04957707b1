/*
 * Passes each log line to up to three outputs: stderr, a file limited in size, and one listener.
 * All settings sit in a single shared state guarded by its mutex, which the setters and the
 * writing path both lock. A line gets its level tag, goes to stderr and the file under that lock,
 * and reaches the listener after the lock is released. A capture occupies the listener slot for
 * its lifetime and stores copies of what it hears.
 */
#include "platform/Log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

namespace Mellop::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    Log::Listener listener;
    // What the file holds so far, and the most it may hold.
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxFileBytes = Log::defaultMaxFileBytes;
};

// Writes the line to the file unless that would take it past its size; the line that would is
// replaced by one saying the rest goes to stderr only, and the file is closed.
void ToFile(LogState& s, const char* tag, std::string_view line) {
    // The 1 is the newline: "[info] " with "hello" counts 7 + 5 + 1 = 13 bytes.
    const std::uintmax_t bytes = std::strlen(tag) + line.size() + 1;
    if (s.fileBytes + bytes <= s.maxFileBytes) {
        s.file << tag << line << '\n';
        // Flushed per line, so lines already logged are not left in the stream's buffer if the
        // program dies.
        s.file.flush();
        s.fileBytes += bytes;
        return;
    }
    // This notice is not counted, so the file may end slightly above the limit. Closing the file
    // makes Write skip it from then on.
    s.file << "[error] The log is full (" << s.maxFileBytes
           << " bytes); the rest of this run's lines go to stderr only\n";
    s.file.close();
}

// Moves file.(n-1) to file.n, ..., file to file.1, the oldest beyond `keep` going.
void Rotate(const std::filesystem::path& file, int keep) {
    const auto numbered = [&file](int n) {
        std::filesystem::path p = file;
        p += ".";
        p += std::to_string(n);
        return p;
    };
    std::error_code ec;
    std::filesystem::remove(numbered(keep), ec);
    // Highest number first, so no log is renamed onto one not yet moved. With keep 3: .3 is
    // removed, .2 becomes .3, .1 becomes .2, then the file becomes .1. Errors are ignored because
    // early runs lack some of these files.
    for (int n = keep - 1; n >= 1; --n) {
        std::filesystem::rename(numbered(n), numbered(n + 1), ec);
    }
    if (keep >= 1) {
        std::filesystem::rename(file, numbered(1), ec);
    }
}

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    Log::Listener listener;
    {
        std::lock_guard lock(s.mutex);
        const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
        if (s.echo) {
            std::cerr << tag << line << '\n';
        }
        if (s.file.is_open()) {
            ToFile(s, tag, line);
        }
        // Copied here and called after unlocking: the mutex is not recursive, so a listener that
        // logs would otherwise deadlock.
        listener = s.listener;
    }
    if (listener) {
        listener(level, line);
    }
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::SetFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.maxFileBytes = defaultMaxFileBytes;
    s.fileBytes = 0;
    if (!file.empty()) {
        s.file.open(file, std::ios::app);
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        // Existing content counts toward the limit, since the file is appended to. A failed size
        // query does not yield a usable size, so it counts as 0.
        s.fileBytes = ec ? 0 : size;
    }
}

void Log::StartRunFile(const std::filesystem::path& file, int keep, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    // Runs after the close, since Windows normally refuses to rename an open file.
    Rotate(file, keep);
    s.maxFileBytes = maxBytes;
    s.fileBytes = 0;
    s.file.open(file, std::ios::trunc);
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

LogCapture::LogCapture() {
    Log::SetListener([this](LogLevel level, std::string_view text) {
        // The view is copied into a string because the capture keeps lines beyond the call.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetListener({});
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_) {
        // A line counts once however often it contains the text; an empty text matches every line.
        if (l.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) {
        if (l.level == level) {
            ++n;
        }
    }
    return n;
}

}  // namespace Mellop::Platform
