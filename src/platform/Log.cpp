/*
 * Sends each line through Write, which tags it by level, copies it to stderr and the log file as
 * set up, and then hands it to the listener untagged. One mutex guards the shared settings and
 * both outputs. LogCapture is such a listener, gathering lines for as long as it lives.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Mellop::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    Log::Listener listener;
};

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
            s.file << tag << line << '\n';
            // Flushed line by line, so the file is up to date even if the program ends abruptly.
            s.file.flush();
        }
        // Copied under the lock but called after it is released: the mutex is not recursive, so a
        // listener that logs or calls SetListener would otherwise deadlock.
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
    if (!file.empty()) {
        // Append mode keeps what earlier runs wrote.
        s.file.open(file, std::ios::app);
    }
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
        lines_.push_back({level, std::string(text)});
    });
}

// The listener holds a pointer to this object, so it must be removed before the object goes.
LogCapture::~LogCapture() {
    Log::SetListener({});
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_) {
        // A line counts once however often it contains the text, and an empty text counts every
        // line.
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
