#pragma once
// A FIFO at a path, for the tests of files that must not be waited on. Opening a FIFO to read
// waits for a writer; should the code under test do that, the watch opens the writing end after a
// few seconds, so that the test fails (rescued() says so) rather than hangs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Mellop::Test {

class FifoWatch {
public:
    explicit FifoWatch(std::filesystem::path path) : path_(std::move(path)) {
        constexpr mode_t fifoMode = 0600;
        made_ = ::mkfifo(path_.c_str(), fifoMode) == 0;
        watcher_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!done_) {
                if (cv_.wait_for(lock, patience) == std::cv_status::timeout && !done_) {
                    // Succeeds only while a reader waits in open.
                    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        rescued_ = true;
                        ::close(fd);
                    }
                }
            }
        });
    }
    ~FifoWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        watcher_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool made() const { return made_; }
    // Whether a reader had to be set free.
    bool rescued() const {
        std::lock_guard lock(mutex_);
        return rescued_;
    }

private:
    static constexpr std::chrono::seconds patience{3};

    std::filesystem::path path_;
    bool made_ = false;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    bool rescued_ = false;
    std::thread watcher_;
};

}  // namespace Mellop::Test
